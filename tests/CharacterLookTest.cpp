/*
 * Builds a person out of tagged image layers, lets RenkAta draw a look for it from the lists in
 * PersonLook, and checks the pictures and colours that land on the layers. The lists go in through
 * Apply before the first draw. RenkleriAyarla draws at random, so the tests repeat it and check
 * membership rather than one result. Look and ShowLook turn the drawn look into text and back,
 * refusing text that does not fit the person.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "game/scenery/PersonLook.h"
#include "game/scenery/RenkAta.h"
#include "platform/ImageView.h"
#include "support/TestScene.h"

namespace hope {
namespace {

// One person in a scene of its own, with a child object for each tag, named after it. The pointers
// refer to objects of t and are of use only while it lives.
struct Person {
    test::TestScene t;
    RenkAta* look = nullptr;
    SceneObject* person = nullptr;

    explicit Person(std::vector<std::string> tags) {
        person = &t.Object("Person");
        for (const auto& tag : tags) {
            SceneObject& layer = t.Object(tag.empty() ? "NoImage" : tag, person);
            // An empty tag makes a layer that asks for a skin but has no ImageView: the faulty
            // case.
            layer.SetTag(tag.empty() ? "Skin" : tag);
            // The placeholder picture lets a test tell a layer that was left alone from one that
            // was set.
            if (!tag.empty()) layer.AddComponent<ImageView>(Picture{"before.svg"});
        }
        look = &person->AddComponent<RenkAta>();
        PersonLook::Default().Apply(*look);
    }
    ImageView& Layer(const std::string& name) {
        // Nothing is checked on the way, so ask only for a tag that was given to the constructor.
        return *person->FindByName(name)->GetComponent<ImageView>();
    }
};

TEST(CharacterLookTest, EveryLayerGetsAPictureAndAColourFromItsLists) {
    Person p({"Skin", "Hair", "Eyes", "Body", "Clothes", "Beard"});
    const PersonLook lists = PersonLook::Default();
    const auto in = [](const auto& list, const auto& value) {
        return std::find(list.begin(), list.end(), value) != list.end();
    };
    for (int round = 0; round < 40; ++round) {
        p.look->RenkleriAyarla();
        EXPECT_TRUE(in(lists.skinPictures, p.Layer("Skin").GetPicture()));
        EXPECT_TRUE(in(lists.skin, p.Layer("Skin").GetColour()));
        EXPECT_TRUE(in(lists.clothesPictures, p.Layer("Clothes").GetPicture()) ||
                    in(lists.clothesPicturesW, p.Layer("Clothes").GetPicture()));
        EXPECT_EQ(p.Layer("Hair").GetColour(), p.Layer("Beard").GetColour());
        // A hair picture from this list identifies the variant drawn. The check needs the two hair
        // lists to have no picture in common, or a bearded man could end up here.
        if (in(lists.hairPicturesW, p.Layer("Hair").GetPicture())) {
            EXPECT_EQ(p.Layer("Beard").GetPicture(), lists.beardPictures.front())
                << "women have no beard";
        }
    }
}

TEST(CharacterLookTest, PeopleLookDifferentFromCallToCall) {
    Person p({"Skin", "Hair", "Eyes", "Body", "Clothes", "Beard"});
    std::set<std::string> looks;
    for (int round = 0; round < 20; ++round) {
        p.look->RenkleriAyarla();
        looks.insert(p.Layer("Hair").GetPicture().name + p.Layer("Clothes").GetPicture().name +
                     p.Layer("Skin").GetPicture().name);
    }
    // Twenty draws may repeat by chance, so the bound asks for 8 different looks and not 20.
    EXPECT_GE(looks.size(), 8u);
}

TEST(CharacterLookTest, OtherTagsAreLeftAloneAndAMissingImageIsReported) {
    // The order matters: the faulty layer stands before Hair, so Hair shows whether the work went
    // on past it.
    Person p({"Hat", "", "Hair"});
    p.look->RenkleriAyarla();
    EXPECT_EQ(p.Layer("Hat").GetPicture().name, "before.svg");
    EXPECT_NE(p.Layer("Hair").GetPicture().name, "before.svg") << "layers after the fault are set";
    EXPECT_TRUE(p.t.engine.log().Contains("Image component bulunamadı: NoImage"));
}

TEST(CharacterLookTest, AKeptLookComesBackAndOneThatNoLongerFitsChangesNothing) {
    Person p({"Skin", "Hair", "Eyes", "Body", "Clothes", "Beard", "Hat"});
    const auto layers = [&p] {
        std::vector<std::pair<std::string, Colour>> out;
        for (const char* name : {"Skin", "Hair", "Eyes", "Body", "Clothes", "Beard", "Hat"})
            out.emplace_back(p.Layer(name).GetPicture().name, p.Layer(name).GetColour());
        return out;
    };
    EXPECT_EQ(p.look->Look(), "") << "no look yet";
    p.look->RenkleriAyarla();
    const std::string kept = p.look->Look();
    const auto seen = layers();
    // Drawing again moves the person away from the kept look; otherwise a ShowLook that did
    // nothing would pass.
    for (int round = 0; round < 5; ++round) p.look->RenkleriAyarla();
    ASSERT_TRUE(p.look->ShowLook(kept));
    EXPECT_EQ(layers(), seen);
    EXPECT_EQ(p.look->Look(), kept);

    // Skin, Hair, Eyes, Body, Clothes, Beard, Hat: a colour and a picture each.
    const char* unfit[] = {
        "",
        "0 1",                                  // too few layers
        "0 1 0 0 1 0 0 0 0 0 0 0 1 0 -1 -1 7",  // too many numbers
        "2 1 0 0 1 0 0 0 0 0 0 0 1 0 -1 -1",    // no such variant
        "0 9 0 0 9 0 0 0 0 0 0 0 9 0 -1 -1",    // no such hair colour
        "0 1 0 0 2 0 0 0 0 0 0 0 1 0 -1 -1",    // the hair's colour is not the beard's
        "1 1 0 0 1 0 0 0 0 0 0 0 1 2 -1 -1",    // a woman with a beard
        "0 1 0 0 1 0 0 0 0 0 0 0 1 0 0 0",      // the hat was never drawn
        "0 1 0 0 1 0 0 0 0 0 0 0 1 x -1 -1",    // not a number
        "0 1 0 77 1 0 0 0 0 0 0 0 1 0 -1 -1",   // no such skin picture
    };
    // A full row has 2 + 7 × 2 = 16 numbers: the variant, the hair colour, then the seven pairs.
    // In the last row the pair after "0 1" is Skin's, colour 0 and picture 77. A pair of -1 -1
    // stands for a layer that was not drawn.
    const auto before = layers();
    for (const char* text : unfit) {
        EXPECT_FALSE(p.look->ShowLook(text)) << text;
        // A refusal has to leave every layer as it was. The row with the drawn hat goes wrong only
        // at its last pair, so setting layers while reading would show here.
        EXPECT_EQ(layers(), before) << text;
        EXPECT_EQ(p.look->Look(), kept) << text;
    }
    // Each of them one fault away from a look that fits.
    EXPECT_TRUE(p.look->ShowLook("0 1 0 0 1 0 0 0 0 0 0 0 1 0 -1 -1"));
    EXPECT_EQ(p.Layer("Beard").GetColour(), PersonLook::Default().hair[1]);
}

TEST(CharacterLookTest, EveryPictureOfThePeopleExists) {
    const PersonLook l = PersonLook::Default();
    // Only the lists named here are looked up on disk; a new picture list in PersonLook has to be
    // added by hand.
    for (const auto* list :
         {&l.hairPictures, &l.skinPictures, &l.eyesPictures, &l.bodyPictures, &l.clothesPictures,
          &l.beardPictures, &l.hairPicturesW, &l.clothesPicturesW}) {
        for (const Picture& picture : *list) {
            EXPECT_TRUE(std::filesystem::is_regular_file(
                std::filesystem::path(HOPE_SOURCE_CONTENT_DIR) / picture.name))
                << picture.name;
        }
    }
}

}  // namespace
}  // namespace hope
