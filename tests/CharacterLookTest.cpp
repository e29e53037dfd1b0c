/*
 * Checks how `RenkAta` dresses a person by giving each tagged child layer a picture and a colour
 * from the lists in `PersonLook`. Every test but the last builds a small person from a list of
 * tags, calls `RenkleriAyarla()` and reads the layers back. The choices are random, so the tests
 * repeat the call and check rules that hold for every outcome. The last test needs no scene and
 * looks for the picture files on disk.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "platform/ImageView.h"
#include "scenes/PersonLook.h"
#include "story/RenkAta.h"
#include "support/TestScene.h"

namespace hope {
namespace {

// Owns the test scene together with pointers into it, so the pointers stay usable as long as the
// struct lives.
struct Person {
    test::TestScene t;
    RenkAta* look = nullptr;
    SceneObject* person = nullptr;

    // An empty tag stands for a broken layer: an object called NoImage that is tagged Skin, and so
    // gets handled, but has no `ImageView`. The other layers start with before.svg, which lets a
    // test see whether a layer was touched.
    explicit Person(std::vector<std::string> tags) {
        person = &t.Object("Person");
        for (const auto& tag : tags) {
            SceneObject& layer = t.Object(tag.empty() ? "NoImage" : tag, person);
            layer.SetTag(tag.empty() ? "Skin" : tag);
            if (!tag.empty()) layer.AddComponent<ImageView>(Picture{"before.svg"});
        }
        look = &person->AddComponent<RenkAta>();
        PersonLook::Default().Apply(*look);
    }
    // The layer must exist and carry an image, as both lookups are dereferenced directly.
    ImageView& Layer(const std::string& name) {
        return *person->FindByName(name)->GetComponent<ImageView>();
    }
};

TEST(CharacterLookTest, EveryLayerGetsAPictureAndAColourFromItsLists) {
    Person p({"Skin", "Hair", "Eyes", "Body", "Clothes", "Beard"});
    const PersonLook lists = PersonLook::Default();
    const auto in = [](const auto& list, const auto& value) {
        return std::find(list.begin(), list.end(), value) != list.end();
    };
    // One call shows only one random person; forty make it likely that both men and women come up.
    for (int round = 0; round < 40; ++round) {
        p.look->RenkleriAyarla();
        EXPECT_TRUE(in(lists.skinPictures, p.Layer("Skin").GetPicture()));
        EXPECT_TRUE(in(lists.skin, p.Layer("Skin").GetColour()));
        EXPECT_TRUE(in(lists.clothesPictures, p.Layer("Clothes").GetPicture()) ||
                    in(lists.clothesPicturesW, p.Layer("Clothes").GetPicture()));
        EXPECT_EQ(p.Layer("Hair").GetColour(), p.Layer("Beard").GetColour());
        // The hair picture is what tells a woman here. Her beard layer is still set, but to the
        // first beard picture, not a random one.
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
    // Repeats are allowed, since chance may give the same three pictures twice; 8 different looks
    // in 20 calls are enough.
    EXPECT_GE(looks.size(), 8u);
}

TEST(CharacterLookTest, OtherTagsAreLeftAloneAndAMissingImageIsReported) {
    // The order matters: the broken layer stands before Hair, so a changed Hair picture proves
    // that the loop went on after reporting the fault.
    Person p({"Hat", "", "Hair"});
    p.look->RenkleriAyarla();
    EXPECT_EQ(p.Layer("Hat").GetPicture().name, "before.svg");
    EXPECT_NE(p.Layer("Hair").GetPicture().name, "before.svg") << "layers after the fault are set";
    EXPECT_TRUE(p.t.engine.log().Contains("Image component bulunamadı: NoImage"));
}

TEST(CharacterLookTest, EveryPictureOfThePeopleExists) {
    const PersonLook l = PersonLook::Default();
    // The lists are taken by pointer, which avoids copying them. Each picture name is a path
    // relative to the content directory.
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
