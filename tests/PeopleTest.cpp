/*
 * Checks the people file from its text to the faces on screen. The first tests build small YAML
 * texts, or damage a copy of the real content, and compare the errors that loading reports. The
 * later ones start a game with the shipped content and look at the card objects and the
 * conversation panel, where a person is a set of picture layers. RenkAta holds the lists a look is
 * drawn from, and RenkleriAyarla makes a new draw, so a list with one entry fixes that part of the
 * look.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <yaml-cpp/yaml.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

#include "content/Content.h"
#include "content/PeopleContent.h"
#include "game/scenery/RenkAta.h"
#include "platform/ConversationPlayer.h"
#include "platform/ImageView.h"
#include "support/GameFixture.h"
#include "support/MainDeckOnly.h"
#include "support/ShippedContent.h"

namespace hope {
namespace {

namespace fs = std::filesystem;

// The real pictures of the source tree. The made-up people files name pictures such as
// boys/skin_0.svg, and the good one must load without errors, so renaming a "_0" picture of one of
// the six folders breaks these tests.
const fs::path kArt = fs::path(HOPE_SOURCE_CONTENT_DIR) / "art" / "people";

// ---------------------------------------------------------------------------------------
// The people file and the cards' person

// One person's six layers from the pictures of a folder; the beard only where given.
std::string Layers(const std::string& folder, const std::string& beard = "") {
    // Five layers are written for everyone and the beard is the optional sixth, without colours.
    // The four spaces of indentation fit both places the text is used: under a character's name
    // and inside an item of the crowds list.
    std::string out;
    for (const char* layer : {"skin", "eyes", "body", "hair", "clothes"}) {
        out += "    " + std::string(layer) + ": {pictures: [" + folder + "/" + layer +
               "_0.svg], colours: [\"#aabbcc\"]}\n";
    }
    if (!beard.empty()) out += "    beard: {pictures: [" + beard + "]}\n";
    return out;
}

std::string PeopleFile(const std::string& ali, bool withOldWomen = true) {
    std::string out =
        "characters:\n  ali:\n    name: {Turkish: Küçük Ali, English: Küçük Ali}\n"
        "    sex: male\n    age: child\n" +
        ali + "crowds:\n";
    const struct {
        const char *sex, *age, *folder;
    } crowds[] = {{"male", "adult", "men"},   {"female", "adult", "women"},
                  {"male", "child", "boys"},  {"female", "child", "girls"},
                  {"male", "old", "old_men"}, {"female", "old", "old_women"}};
    for (const auto& c : crowds) {
        // Leaves out the last crowd of the list, so the lines before it keep their places.
        if (!withOldWomen && std::string(c.folder) == "old_women") continue;
        out += "  - sex: " + std::string(c.sex) + "\n    age: " + c.age + "\n" + Layers(c.folder);
    }
    return out;
}

// Gives back the error lines in the order they were reported. The caller compares the whole list,
// so an extra, missing or reordered error fails as much as a wrong text.
std::vector<std::string> Errors(const std::string& text) {
    ContentErrors errors;
    PeopleContent people;
    LoadPeople(YAML::Load(text), "people.yaml", kArt, errors, people);
    return errors.Lines();
}

TEST(PeopleTest, EachFaultOfThePeopleFileIsReportedAtItsPlace) {
    // Each case changes a copy of this text in one place. A replacement hits the first match only,
    // so "#aabbcc" is the colour of the skin. Its column follows from the line: four spaces and
    // "skin: " put the brace at 11, the picture starts at 23 and is 15 characters long, and the
    // quote before the colour stands at 51.
    const std::string ali = Layers("boys");
    const struct {
        const char* name;
        std::string text;
        std::vector<std::string> expected;
    } cases[] = {
        {"a good file", PeopleFile(ali), {}},
        {"a man's picture on a boy",
         PeopleFile(std::string(ali).replace(ali.find("boys/hair_0"), 4, "men")),
         {"people.yaml:9:23: error: the hair of ali uses \"men/hair_0.svg\"; the pictures of "
          "boys are in boys/"}},
        {"a beard on a boy",
         PeopleFile(ali + "    beard: {pictures: [men/beard_0.svg]}\n"),
         {"people.yaml:11:24: error: the beard of ali uses \"men/beard_0.svg\"; the pictures of "
          "boys are in boys/"}},
        {"two looks for a character",
         PeopleFile(std::string(ali).replace(ali.find("[boys/eyes_0.svg]"), 17,
                                             "[boys/eyes_0.svg, boys/eyes_1.svg]")),
         {"people.yaml:7:11: error: the eyes of ali must have one picture and one colour, so "
          "that they look the same every time"}},
        {"a picture that is not there",
         PeopleFile(std::string(ali).replace(ali.find("boys/body_0"), 11, "boys/body_9")),
         {"people.yaml:8:23: error: the picture \"boys/body_9.svg\" of the body of ali is not in " +
          kArt.string()}},
        {"a colour that is no colour",
         PeopleFile(std::string(ali).replace(ali.find("#aabbcc"), 7, "blue")),
         {"people.yaml:6:51: error: the colour \"blue\" of the skin of ali must be #rrggbb"}},
        {"a crowd left out",
         PeopleFile(ali, false),
         {"people.yaml:11:1: error: there is no crowd of old_women"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Errors(c.text), c.expected);
    }
}

TEST(PeopleTest, ACardsPersonMustBeAPersonTheGameKnows) {
    // The process id keeps test runs that go on at the same time out of each other's folder. The
    // shipped content is copied because the test damages it, and the folder is cleared first in
    // case an earlier run with the same id left one behind.
    const fs::path dir = fs::temp_directory_path() / ("hope-people-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::copy(HOPE_SOURCE_CONTENT_DIR, dir, fs::copy_options::recursive);
    // Only cards.yaml's deck, so that the missing homecoming below is one fault and not
    // also every card it would have sent on ahead.
    test::KeepOnlyTheMainDeck(dir);
    std::string cards;
    {
        // The inner block closes the file before it is written again below.
        std::ifstream in(dir / "cards.yaml");
        cards.assign(std::istreambuf_iterator<char>(in), {});
    }
    // Replaces everything from "person: " to the end of its line, so the rest of the card stays as
    // shipped.
    const auto first = cards.find("person: ");
    const auto end = cards.find('\n', first);
    cards.replace(first, end - first, "person: {character: nobody}");
    // Starts past the beginning of the entry just written; searching from first itself would find
    // that same entry again.
    const auto second = cards.find("person: ", first + 10);
    cards.replace(second, cards.find('\n', second) - second, "person: {sex: male, age: young}");
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before the content is loaded from it.
    std::ofstream(dir / "cards.yaml") << cards;
    fs::remove(dir / "conversations" / "city_paris.yaml");

    ContentErrors errors;
    Content::Load(dir, errors);
    const std::string all = errors.Joined();
    EXPECT_NE(all.find("names the character \"nobody\", who is not in people.yaml"),
              std::string::npos)
        << all;
    EXPECT_NE(all.find("the age must be child, adult or old, not \"young\""), std::string::npos)
        << all;
    EXPECT_NE(all.find("there is no city conversation \"paris\""), std::string::npos) << all;
    // Three faults were planted, so a count of three shows that none of them sets off further
    // errors.
    EXPECT_EQ(errors.Count(), 3u) << all;
    fs::remove_all(dir);
}

// ---------------------------------------------------------------------------------------
// The shipped people, on their cards and in conversations

class ShippedPeopleTest : public test::GameFixture {
  protected:
    // The shipped content must be in place before StartGame, since the tests expect the cards and
    // conversations of the scene to come from it.
    void SetUp() override {
        GameFixture::SetUp();
        content = test::ShippedContent();
        StartGame();
    }
    // Collects the cards of four groups of the deck. The pointers lead into the fixture's content,
    // so they hold only as long as those lists are not changed.
    std::vector<const CardContent*> Cards() const {
        std::vector<const CardContent*> all;
        for (const auto* g : {&content.deck.base, &content.deck.rich, &content.deck.childLabour,
                              &content.deck.extraWork}) {
            for (const CardContent& card : *g) all.push_back(&card);
        }
        return all;
    }
    // Searches six lists of the panel manager for the object named after the card, such as
    // "Card_x" for the id "x". The result is null when no list has it, which callers must check
    // before using it.
    SceneObject* CardObject(const std::string& id) {
        PanelManager& d = deck();
        for (const auto* list :
             {&d.panels, &d.YedekPanels, &d.ZenginlerPanels, &d.ChildWorkersPanels,
              &d.ExtraWorkTimePanels, &d.FollowUpPanels}) {
            for (SceneObject* c : *list)
                if (c->Name() == "Card_" + id) return c;
        }
        return nullptr;
    }
    // Describes a person's present look as one string for each layer, in child order, so two looks
    // can be compared or put in a set. A child without an ImageView would be a null dereference
    // here.
    std::vector<std::string> Layers(SceneObject& person) {
        std::vector<std::string> out;
        for (const auto& child : person.Children()) {
            const ImageView* image = child->GetComponent<ImageView>();
            const Colour c = image->GetColour();
            // The weights keep the channels apart: a colour with only red at 1 gives 1, only green
            // gives 2 and only blue gives 4, where a plain sum would give 1 for all three.
            out.push_back(image->GetPicture().name + " " + std::to_string(c.r + c.g * 2 + c.b * 4));
        }
        return out;
    }
};

TEST_F(ShippedPeopleTest, EveryCardsListsFitItsSpeakersSexAndAge) {
    for (const CardContent* card : Cards()) {
        SCOPED_TRACE(card->id);
        // Null when the card's person is not one of the known characters; sex and age then come
        // from the card itself, otherwise from the character.
        const Character* named = content.people.Find(card->person.character);
        // A speaker who is a character by name is drawn as that character.
        if (const Character* byName = content.people.Named(card->speaker.english)) {
            EXPECT_EQ(named, byName);
        }
        const Sex sex = named != nullptr ? named->sex : card->person.sex;
        const Age age = named != nullptr ? named->age : card->person.age;
        // The trailing slash matters, because the names below are compared by prefix and
        // "art/people/old_men" would otherwise also fit a longer folder name.
        const std::string folder = "art/people/" + PeopleFolder(sex, age) + "/";
        SceneObject* object = CardObject(card->id);
        ASSERT_NE(object, nullptr);
        const RenkAta& look = *object->FindByName("Person")->GetComponent<RenkAta>();
        for (const auto* list :
             {&look.HairSprite, &look.SkinSprite, &look.EyesSprite, &look.BodySprite,
              &look.ClothesSprite, &look.HairSpriteW, &look.ClothesSpriteW}) {
            // Without this an empty list would pass, since the loop below would have nothing to
            // check.
            ASSERT_FALSE(list->empty());
            for (const Picture& p : *list) EXPECT_EQ(p.name.rfind(folder, 0), 0u) << p.name;
        }
        // Beards have a rule of their own: none.svg stands for a bare face and may appear in
        // anyone's list, but for women and children it is the only entry allowed.
        for (const Picture& p : look.BeardSprite) {
            const bool bare = p.name == "art/people/none.svg";
            EXPECT_TRUE(bare || p.name.rfind(folder, 0) == 0) << p.name;
            if (sex == Sex::Female || age == Age::Child) {
                EXPECT_TRUE(bare) << p.name;
            }
        }
        // The draw between the two variants cannot change who the person is.
        EXPECT_EQ(look.HairSprite, look.HairSpriteW);
        EXPECT_EQ(look.ClothesSprite, look.ClothesSpriteW);
        EXPECT_EQ(look.ClothesRenk, look.ClothesRenkW);
        if (named != nullptr) {
            // With a single picture and a single colour in each list, a random draw has only one
            // possible outcome.
            for (const std::size_t size :
                 {look.Haircolor.size(), look.skinRenk.size(), look.EyesRenk.size(),
                  look.BodyRenk.size(), look.ClothesRenk.size(), look.HairSprite.size(),
                  look.SkinSprite.size(), look.EyesSprite.size(), look.BodySprite.size(),
                  look.ClothesSprite.size(), look.BeardSprite.size()}) {
                EXPECT_EQ(size, 1u) << "a character looks the same every time";
            }
        }
    }
}

TEST_F(ShippedPeopleTest, AliIsTheSameBoyOnEveryDrawAndANamelessWomanIsNot) {
    std::string ali, woman;
    for (const CardContent* card : Cards()) {
        // Takes the first fitting card of each kind from the base group; the empty() checks keep
        // later matches from replacing it.
        if (card->group != "base") continue;
        if (card->person.character == "ali" && ali.empty()) ali = card->id;
        if (card->person.character.empty() && card->person.sex == Sex::Female &&
            card->person.age == Age::Adult && woman.empty())
            woman = card->id;
    }
    ASSERT_FALSE(ali.empty());
    ASSERT_FALSE(woman.empty());
    SceneObject& aliPerson = *CardObject(ali)->FindByName("Person");
    SceneObject& womanPerson = *CardObject(woman)->FindByName("Person");
    std::set<std::vector<std::string>> aliLooks, womanLooks;
    // The sets keep distinct looks only. Twelve draws must leave Ali with one entry, while the
    // woman needs at least six, which leaves room for draws that happen to repeat.
    for (int draw = 0; draw < 12; ++draw) {
        aliPerson.GetComponent<RenkAta>()->RenkleriAyarla();
        womanPerson.GetComponent<RenkAta>()->RenkleriAyarla();
        aliLooks.insert(Layers(aliPerson));
        womanLooks.insert(Layers(womanPerson));
    }
    EXPECT_EQ(aliLooks.size(), 1u);
    EXPECT_GE(womanLooks.size(), 6u);
    // The set holds a single look here, so checking its first element covers all of Ali's layers.
    // The prefix test is needed because each string also carries the colour after the picture's
    // name.
    for (const std::string& layer : *aliLooks.begin()) {
        EXPECT_TRUE(layer.rfind("art/people/boys/", 0) == 0 ||
                    layer.rfind("art/people/none.svg", 0) == 0)
            << layer;
    }
}

TEST_F(ShippedPeopleTest, ANamedSpeakerShowsTheirFaceInTheConversation) {
    auto& player = *Find("Systems")->GetComponent<ConversationPlayer>();
    player.StartConversation(*content.conversations.Find("london", false));
    // Lets the conversation reach the screen before the labels and pictures are read.
    Frames(2);
    ASSERT_EQ(Label("DialogueSpeaker").Text(), "Kaptan Rıza");
    ASSERT_TRUE(Shown("DialoguePerson"));
    EXPECT_EQ(
        Find("DialoguePerson")->FindByName("Hair")->GetComponent<ImageView>()->GetPicture().name,
        "art/people/men/riza_hair.svg");
    EXPECT_EQ(
        Find("DialoguePerson")->FindByName("Beard")->GetComponent<ImageView>()->GetPicture().name,
        "art/people/men/riza_beard.svg");
}

TEST_F(ShippedPeopleTest, TheSpeakersNameStandsBesideTheFaceOrAcrossTheSlipWithoutOne) {
    auto& player = *Find("Systems")->GetComponent<ConversationPlayer>();
    player.StartConversation(*content.conversations.Find("paris", false));
    Frames(2);
    ASSERT_TRUE(Shown("DialoguePerson"));
    const Rect face = Find("DialoguePerson")->WorldRect();
    const Rect slip = Find("DialogueSlip")->WorldRect();
    // Not const, because the name is measured again once a speaker without a face has the floor.
    Rect name = Find("DialogueSpeaker")->WorldRect();
    EXPECT_GE(name.x, face.x + face.w) << "the name clears the face";
    EXPECT_EQ(Label("DialogueSpeaker").Align(), TextAlign::Left);
    const std::string captain = Label("DialogueSpeaker").Text();
    // Goes on until somebody else speaks, however many lines the captain has first. The limit of
    // four keeps the test from looping for ever if the name never changes, and the assertion after
    // the loop reports that case.
    for (int tap = 0; tap < 4 && Label("DialogueSpeaker").Text() == captain; ++tap) {
        player.Continue();
        Frames(2);
    }
    ASSERT_NE(Label("DialogueSpeaker").Text(), captain);
    ASSERT_FALSE(Shown("DialoguePerson")) << Label("DialogueSpeaker").Text();
    name = Find("DialogueSpeaker")->WorldRect();
    EXPECT_EQ(Label("DialogueSpeaker").Align(), TextAlign::Center);
    // Compares the middles of the two rectangles, with a tolerance of one unit for rounding in the
    // layout.
    EXPECT_NEAR(name.x + name.w / 2, slip.x + slip.w / 2, 1.0f) << "centred across the slip";
}

}  // namespace
}  // namespace hope
