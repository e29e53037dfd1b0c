/*
 * Checks card content in three ways. The shipped deck must load without errors and keep the
 * writing rules; small decks built from text, each with one fault, must give exactly the expected
 * error lines; and a simplified colony is played over the shipped deck to see whether its numbers
 * are balanced. The broken decks are made by editing one good card and padding the groups with
 * filler cards, so the expected line and column numbers depend on the exact layout of those texts.
 * The simulation takes only the card data and keeps its own copy of the day rules.
 */
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/CardContent.h"
#include "platform/RandomSource.h"

namespace hope {
namespace {

namespace fs = std::filesystem;

// ---------------------------------------------------------------------------------------
// The shipped deck

CardDeckContent LoadShipped(ContentErrors& errors) {
    // Errors go to the caller, who must check them before relying on the deck: the deck is
    // returned whether or not the load went well.
    CardDeckContent deck;
    LoadCardDeckContent(HOPE_SOURCE_CONTENT_DIR, errors, deck);
    return deck;
}

// The pointers lead into the deck's own vectors, so the deck must outlive the result and its
// groups must not grow meanwhile. Passing a temporary deck would leave them dangling.
std::vector<const CardContent*> AllCards(const CardDeckContent& deck) {
    std::vector<const CardContent*> all;
    for (const auto* group : {&deck.base, &deck.rich, &deck.childLabour, &deck.extraWork}) {
        for (const CardContent& card : *group) all.push_back(&card);
    }
    return all;
}

TEST(CardContentTest, ShippedDeckLoadsCleanAndIsBigEnough) {
    ContentErrors errors;
    const CardDeckContent deck = LoadShipped(errors);
    ASSERT_TRUE(errors.Empty()) << errors.Joined();

    EXPECT_GE(deck.base.size(), 24u);
    EXPECT_GE(deck.rich.size(), 6u);
    EXPECT_GE(deck.childLabour.size(), 4u);
    EXPECT_GE(deck.extraWork.size(), 4u);

    // The two lists are held by reference to the deck, which lives until the end of the test.
    const struct {
        const char* cause;
        const std::vector<std::string>& turkish;
        const std::vector<std::string>& english;
    } endings[] = {{"settlers", deck.settlersTr, deck.settlersEn},
                   {"financiers", deck.financiersTr, deck.financiersEn},
                   {"hope", deck.hopeTr, deck.hopeEn}};
    for (const auto& ending : endings) {
        EXPECT_GE(ending.turkish.size(), 4u) << ending.cause;
        // Sentences are paired by position, so the two languages need equally many; the loader
        // reports a mismatch as well.
        EXPECT_EQ(ending.turkish.size(), ending.english.size()) << ending.cause;
    }
    EXPECT_EQ(deck.notEnough.turkish, "Yeterli kaynak yok!");
    EXPECT_EQ(deck.notEnough.english, "Not enough resources!");
}

// The cases for malformed files show the loader's own limits, 240 letters for a request and 40 for
// an option. Shipped cards are held to 180 and 28, so a card can load and still fail here.
TEST(CardContentTest, ShippedCardsKeepTheWritingRules) {
    ContentErrors errors;
    const CardDeckContent deck = LoadShipped(errors);
    ASSERT_TRUE(errors.Empty()) << errors.Joined();

    // Compared as a set with the known tags at the end, so it fails both for a tag that no card
    // uses and for one outside the list. The tag itself is optional on a card.
    std::set<std::string> tagsSeen;
    std::size_t tagged = 0;
    const auto all = AllCards(deck);
    for (const CardContent* card : all) {
        SCOPED_TRACE(card->id);
        if (!card->tag.empty()) {
            ++tagged;
            tagsSeen.insert(card->tag);
        }
        // The screen takes less than the loader allows; these are the lengths we write to.
        EXPECT_LE(Utf8Length(card->request.turkish), 180u);
        EXPECT_LE(Utf8Length(card->request.english), 180u);
        const bool rich = card->group == "rich";
        for (const CardOption& option : card->options) {
            SCOPED_TRACE(option.text.english);
            EXPECT_LE(Utf8Length(option.text.turkish), 28u);
            EXPECT_LE(Utf8Length(option.text.english), 28u);
            const CardEffects& e = option.effects;
            // Every choice costs or gives something.
            EXPECT_TRUE(e.iron != 0 || e.water != 0 || e.oil != 0 || e.food != 0 || e.hope != 0 ||
                        e.richAndPoor != 0 || e.adults != 0 || e.children != 0);
            // Nobody sees the balance before the rich arrive, so only their cards lean on it.
            if (rich) {
                // The size is tested without its sign, since a card may lean either way. The lower
                // bound means that each option of a rich card must move the balance; on other
                // cards 0 is fine.
                EXPECT_GE(std::abs(e.richAndPoor), 1.0f);
                EXPECT_LE(std::abs(e.richAndPoor), 3.0f);
            } else {
                EXPECT_LE(std::abs(e.richAndPoor), 1.0f);
            }
            // The longer day's cards come only while the law doubles what the lines bring
            // in: refusing one may cost the colony a great deal more hope.
            EXPECT_LE(std::abs(e.hope), card->group == "extraWork" ? 12.0f : 5.0f);
            EXPECT_LE(std::abs(e.adults), 5.0f);
            EXPECT_LE(std::abs(e.children), 3.0f);
        }
    }
    // Every scene event gets its days, and about half the days have one.
    EXPECT_EQ(tagsSeen, std::set<std::string>(CardTags().begin(), CardTags().end()));
    // Multiplying instead of dividing avoids rounding down. The bound is one third: of 38 cards 13
    // must be tagged, since 13 * 3 = 39 is enough and 12 * 3 = 36 is not.
    EXPECT_GE(tagged * 3, all.size()) << tagged << " of " << all.size() << " cards are tagged";
}

// ---------------------------------------------------------------------------------------
// Malformed files

class CardFilesTest : public ::testing::Test {
  protected:
    // Holds the files of one test. The process id and the test name in its path keep tests that
    // run at the same time out of each other's files, and TearDown deletes it with all it
    // contains.
    fs::path root;

    void SetUp() override {
        root = fs::temp_directory_path() /
               ("hope-cards-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(root);
    }
    void TearDown() override { fs::remove_all(root); }

    // Binary mode writes line ends as they are on every platform, so the file matches the text
    // that the expected places were counted in. The folder must exist already; an existing file is
    // replaced.
    static void Write(const fs::path& file, const std::string& text) {
        std::ofstream out(file, std::ios::binary);
        out << text;
    }
};

// The card the cases below break, one fault at a time; it is lines 2 to 12 of the deck.
// Its Turkish speaker is left empty for the one case about that: GoodCard() fills it in.
const std::string kCard =
    "  - id: test_card\n"
    "    speaker: {Turkish: \"\", English: \"Cook\"}\n"
    "    request:\n"
    "      Turkish: \"Ekmek yok.\"\n"
    "      English: \"No bread.\"\n"
    "    options:\n"
    "      - text: {Turkish: \"Evet\", English: \"Yes\"}\n"
    "        effects: {iron: -5, water: 0, oil: 0, food: 0, hope: 1, richAndPoor: -0.5, "
    "adults: 0, children: 0}\n"
    "      - text: {Turkish: \"Hayır\", English: \"No\"}\n"
    "        effects: {iron: 0, water: 0, oil: 0, food: 0, hope: -2, richAndPoor: 0, "
    "adults: 1, children: 0}\n"
    "    person: {sex: female, age: adult}\n";

// The text with one piece swapped for another; the piece must be there.
std::string Edited(const std::string& text, const std::string& from, const std::string& to) {
    // Only the first match is replaced, so the piece must be long enough to hit the right spot.
    // "iron: -5" is found in option 1 alone, while "iron: 0" would also match option 2 and the
    // filler cards.
    const auto at = text.find(from);
    EXPECT_NE(at, std::string::npos) << "the case edits a piece that is not there: " << from;
    // EXPECT records the failure but does not stop, and replace would throw for a position past
    // the end, so the text goes back unchanged.
    if (at == std::string::npos) return text;
    std::string out = text;
    out.replace(at, from.size(), to);
    return out;
}

// The opening brace in the piece ties the edit to the speaker. The replacement stays on the same
// line, so the line numbers of kCard hold for this card too.
std::string GoodCard() {
    return Edited(kCard, "{Turkish: \"\",", "{Turkish: \"Aşçı\",");
}

std::string FillerCards(const std::string& group, int count) {
    // YAML 1.1 reads a plain Yes or No as a boolean; the quotes keep them text. This option takes
    // 1 iron while the refusal takes only hope, so filler cards do not break the rule that one
    // option must leave the stores alone.
    const std::string option =
        "{text: {Turkish: Evet, English: 'Yes'}, effects: {iron: -1, water: 0, oil: 0, food: 0, "
        "hope: 1, richAndPoor: 0, adults: 0, children: 0}}";
    const std::string refusal =
        "{text: {Turkish: Hayır, English: 'No'}, effects: {iron: 0, water: 0, oil: 0, food: 0, "
        "hope: -1, richAndPoor: 0, adults: 0, children: 0}}";
    std::string out;
    for (int i = 1; i <= count; ++i) {
        // Each card is one line of text, so adding a filler card moves whatever follows by exactly
        // one line. The numbers start at 1, and the id's value begins in column 10, which the test
        // for repeated ids counts on.
        out += "  - {id: " + group + "_" + std::to_string(i) +
               ", speaker: {Turkish: Aşçı, English: Cook}, person: {sex: male, age: old}, request: "
               "{Turkish: Ekmek, English: "
               "Bread}, options: [" +
               option + ", " + refusal + "]}\n";
    }
    return out;
}

// A whole deck: the given cards first in base, then enough plain cards to fill every group.
std::string Deck(const std::string& firstCards, int richCount = 6, bool withExtraWork = true) {
    std::string out = "base:\n" + firstCards + FillerCards("base", 24);
    out += "rich:\n" + FillerCards("rich", richCount);
    out += "childLabour:\n" + FillerCards("child", 4);
    // Leaving out the group's name along with its cards is what makes the group missing and not
    // merely too small.
    if (withExtraWork) out += "extraWork:\n" + FillerCards("work", 4);
    return out;
}

const std::string kEndings =
    "settlers:\n"
    "  Turkish: [\"Bir\", \"İki\"]\n"
    "  English: [\"One\", \"Two\"]\n"
    "financiers:\n"
    "  Turkish: [\"Bir\"]\n"
    "  English: [\"One\"]\n"
    "hope:\n"
    "  Turkish: [\"Bir\"]\n"
    "  English: [\"One\"]\n"
    "notEnough: {Turkish: \"Yeterli kaynak yok!\", English: \"Not enough resources!\"}\n";

int LineOf(const std::string& text, const std::string& line) {
    const auto at = text.find("\n" + line + "\n");
    return at == std::string::npos
               ? -1
               : static_cast<int>(std::count(text.begin(), text.begin() + at + 1, '\n')) + 1;
}

// Repeats whole strings and not single bytes, which a letter such as "ş" needs: 240 of them are
// 480 bytes in UTF-8 but 240 letters.
std::string Repeated(const std::string& piece, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += piece;
    return out;
}

// Writes each case's two files, loads them and compares the whole list of errors. A missing error,
// an extra one, a changed word or another order fails the case, so one fault must not set off
// further complaints beyond those listed. The cases at a limit come in pairs: 240 letters pass and
// 241 do not, and a cost of 180 passes where 181 does not.
TEST_F(CardFilesTest, EachFaultIsReportedAtItsPlace) {
    // In the order in which the error message lists them; the whole message is compared, so a
    // change to the tags or their order must be made here too.
    const std::string tags =
        "Fire, Rain, Bird, ElectrikSpark, Çöp, PetrolSızıntısı, Wind, Snow, KanlıAy, Sun";
    // Kept in a variable because the case needs the text twice: as the file, and to work out the
    // line on which its rich group starts.
    const std::string fewRich = Deck(GoodCard(), 5);
    // Complete and different from the other two options, so that the number of options is the only
    // fault.
    const std::string third =
        "      - text: {Turkish: \"Belki\", English: \"Maybe\"}\n"
        "        effects: {iron: 0, water: 0, oil: 0, food: 0, hope: 0, richAndPoor: 0, "
        "adults: 0, children: 1}\n";
    struct Case {
        const char* name;
        std::string cards;
        std::string endings;
        // An empty list means that the files must load without errors.
        std::vector<std::string> expected;  // after "<dir>/"
    };
    // Places read as line:column, both counted from 1. In "        effects: {iron: -5" eight
    // spaces put the key in column 9, the brace in 18 and the value in 25, hence 9:25 for a bad
    // number and 9:18 for a missing effect. A misspelt key gives two errors, the unknown key first
    // and then the missing part, even though the second may point to an earlier line. An effect of
    // -1e9 is reported for its range alone, not also for the 180 that a store can hold.
    const Case cases[] = {
        {"a good card", Deck(GoodCard()), kEndings, {}},
        {"a misspelt key",
         Deck(Edited(GoodCard(), "        effects: {iron: 0", "        efects: {iron: 0")),
         kEndings,
         {"cards.yaml:11:9: error: unknown key \"efects\" in option 2 (expected text, effects, "
          "sets, clears, followUp)",
          "cards.yaml:10:9: error: option 2 has no effects"}},
        {"a missing English text",
         Deck(Edited(GoodCard(), "      English: \"No bread.\"\n", "")),
         kEndings,
         {"cards.yaml:5:7: error: the request has no English text"}},
        {"an empty Turkish text",
         Deck(kCard),
         kEndings,
         {"cards.yaml:3:24: error: the Turkish text of the speaker is empty"}},
        {"a duplicate id",
         Deck(GoodCard() + GoodCard()),
         kEndings,
         {"cards.yaml:13:9: error: the card id \"test_card\" is used twice; it is first at "
          "line 2"}},
        {"an id with capitals and spaces",
         Deck(Edited(GoodCard(), "test_card", "Test Card")),
         kEndings,
         {"cards.yaml:2:9: error: the card id \"Test Card\" may use only a-z, 0-9 and _"}},
        {"a key given twice",
         Deck(Edited(GoodCard(), "    speaker:", "    id: other_card\n    speaker:")),
         kEndings,
         {"cards.yaml:3:5: error: the key \"id\" is given twice in a card"}},
        {"a tag outside the list",
         Deck(Edited(GoodCard(), "    speaker:", "    tag: Fog\n    speaker:")),
         kEndings,
         {"cards.yaml:3:10: error: unknown tag \"Fog\" (expected one of " + tags + ")"}},
        {"three options",
         Deck(Edited(GoodCard(), "    person:", third + "    person:")),
         kEndings,
         {"cards.yaml:8:7: error: a card needs exactly two options, not 3"}},
        {"an effect that is no number",
         Deck(Edited(GoodCard(), "iron: -5", "iron: lots")),
         kEndings,
         {"cards.yaml:9:25: error: the effect \"iron\" must be a number, not \"lots\""}},
        {"an effect that is no finite number",
         Deck(Edited(GoodCard(), "iron: -5", "iron: .inf")),
         kEndings,
         {"cards.yaml:9:25: error: the effect \"iron\" must be a number, not \".inf\""}},
        {"an effect past any card's",
         Deck(Edited(GoodCard(), "iron: -5", "iron: -1e9")),
         kEndings,
         {"cards.yaml:9:25: error: the effect \"iron\" must be from -1000 to 1000, not \"-1e9\""}},
        {"a missing effect",
         Deck(Edited(GoodCard(), "-0.5, adults: 0, children: 0", "-0.5, adults: 0")),
         kEndings,
         {"cards.yaml:9:18: error: the effects of option 1 have no \"children\""}},
        // Lengths count letters, not bytes: 240 two-byte letters still fit.
        {"a request of exactly the longest length",
         Deck(Edited(GoodCard(), "\"Ekmek yok.\"", "\"" + Repeated("ş", 240) + "\"")),
         kEndings,
         {}},
        {"a request one letter too long",
         Deck(Edited(GoodCard(), "\"Ekmek yok.\"", "\"" + Repeated("ş", 241) + "\"")),
         kEndings,
         {"cards.yaml:5:16: error: the Turkish text of the request is 241 characters long; at "
          "most 240 fit on the card"}},
        {"an option text one letter too long",
         Deck(Edited(GoodCard(), "English: \"Yes\"", "English: \"" + Repeated("y", 41) + "\"")),
         kEndings,
         {"cards.yaml:8:42: error: the English text of option 1 is 41 characters long; at most "
          "40 fit on the card"}},
        {"two options that do the same",
         Deck(Edited(GoodCard(),
                     "iron: -5, water: 0, oil: 0, food: 0, hope: 1, richAndPoor: -0.5, "
                     "adults: 0",
                     "iron: 0, water: 0, oil: 0, food: 0, hope: -2, richAndPoor: 0, adults: 1")),
         kEndings,
         {"cards.yaml:8:7: error: the two options do exactly the same; the choice must matter"}},
        {"an option that takes more than a store can hold before day 10",
         Deck(Edited(GoodCard(), "iron: -5", "iron: -181")),
         kEndings,
         {"cards.yaml:9:25: error: option 1 takes \"iron\" 181, more than the 180 one store can "
          "hold before day 10"}},
        {"the most a store can hold before day 10",
         Deck(Edited(GoodCard(), "iron: -5", "iron: -180")),
         kEndings,
         {}},
        {"two options that both take stock",
         Deck(Edited(GoodCard(), "water: 0, oil: 0, food: 0, hope: -2",
                     "water: -1, oil: 0, food: 0, hope: -2")),
         kEndings,
         {"cards.yaml:8:7: error: both options take stock: with empty stores neither could be "
          "paid and the game could not go on; let one of them cost hope or people instead"}},
        {"a missing group",
         Deck(GoodCard(), 6, false),
         kEndings,
         {"cards.yaml:1:1: error: the group \"extraWork\" is missing"}},
        {"a group with too few cards",
         fewRich,
         kEndings,
         {"cards.yaml:" + std::to_string(LineOf(fewRich, "rich:")) +
          ":1: error: the group \"rich\" has 5 cards; it needs at least 6"}},
        {"sentence lists of different lengths",
         Deck(GoodCard()),
         Edited(kEndings, "[\"One\", \"Two\"]", "[\"One\"]"),
         {"endings.yaml:1:1: error: \"settlers\" has 2 Turkish and 1 English sentences; sentence "
          "by sentence they must match"}},
        {"an empty sentence list",
         Deck(GoodCard()),
         Edited(kEndings, "hope:\n  Turkish: [\"Bir\"]\n  English: [\"One\"]",
                "hope:\n  Turkish: [\"Bir\"]\n  English: []"),
         {"endings.yaml:9:12: error: the English list of \"hope\" is empty"}},
        {"an empty sentence",
         Deck(GoodCard()),
         Edited(kEndings, "financiers:\n  Turkish: [\"Bir\"]", "financiers:\n  Turkish: [\"\"]"),
         {"endings.yaml:5:13: error: sentence 1 of the Turkish list of \"financiers\" is empty"}},
        {"a misspelt cause",
         Deck(GoodCard()),
         Edited(kEndings, "hope:\n", "hopes:\n"),
         {"endings.yaml:7:1: error: unknown key \"hopes\" in the endings file (expected "
          "settlers, financiers, hope, notEnough)",
          "endings.yaml:1:1: error: the closing sentences of \"hope\" are missing"}},
        {"a missing notice",
         Deck(GoodCard()),
         Edited(kEndings,
                "notEnough: {Turkish: \"Yeterli kaynak yok!\", English: \"Not enough "
                "resources!\"}\n",
                ""),
         {"endings.yaml:1:1: error: the notice \"notEnough\" is missing"}},
    };
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A numbered folder for each case, so that no file from an earlier case is read again.
        const fs::path dir = root / std::to_string(index++);
        fs::create_directories(dir);
        Write(dir / "cards.yaml", c.cards);
        Write(dir / "endings.yaml", c.endings);
        std::vector<std::string> expected;
        for (const std::string& line : c.expected) expected.push_back(dir.string() + "/" + line);

        // New for each case; errors left from the case before would otherwise be compared too.
        ContentErrors errors;
        CardDeckContent deck;
        LoadCardDeckContent(dir, errors, deck);
        EXPECT_EQ(errors.Lines(), expected);
    }
}

TEST_F(CardFilesTest, ReadsEveryFieldOfACard) {
    // The good card has no tag, so one is put in above the speaker.
    const std::string card = Edited(GoodCard(), "    speaker:", "    tag: Çöp\n    speaker:");
    Write(root / "cards.yaml", Deck(card));
    Write(root / "endings.yaml", kEndings);
    ContentErrors errors;
    CardDeckContent deck;
    LoadCardDeckContent(root, errors, deck);
    ASSERT_TRUE(errors.Empty()) << errors.Joined();

    // The good card and the 24 filler cards.
    ASSERT_EQ(deck.base.size(), 25u);
    EXPECT_EQ(deck.rich.size(), 6u);
    EXPECT_EQ(deck.childLabour.size(), 4u);
    EXPECT_EQ(deck.extraWork.size(), 4u);
    EXPECT_EQ(deck.extraWork[3].id, "work_4");
    // The group comes from the heading that the card stands under; the filler ids here begin with
    // "work" and not with the group's name.
    EXPECT_EQ(deck.extraWork[3].group, "extraWork");

    const CardContent& c = deck.base[0];
    EXPECT_EQ(c.id, "test_card");
    EXPECT_EQ(c.group, "base");
    EXPECT_EQ(c.tag, "Çöp");
    EXPECT_EQ(c.speaker.turkish, "Aşçı");
    EXPECT_EQ(c.speaker.english, "Cook");
    EXPECT_EQ(c.request.turkish, "Ekmek yok.");
    EXPECT_EQ(c.request.english, "No bread.");
    EXPECT_EQ(c.options[0].text.english, "Yes");
    EXPECT_EQ(c.options[1].text.turkish, "Hayır");
    EXPECT_FLOAT_EQ(c.options[0].effects.iron, -5.0f);
    EXPECT_FLOAT_EQ(c.options[0].effects.hope, 1.0f);
    EXPECT_FLOAT_EQ(c.options[0].effects.richAndPoor, -0.5f);
    EXPECT_FLOAT_EQ(c.options[1].effects.hope, -2.0f);
    EXPECT_FLOAT_EQ(c.options[1].effects.adults, 1.0f);
    // The filler card after it has no tag, which must come out as empty and not as the tag of the
    // card before.
    EXPECT_TRUE(deck.base[1].tag.empty());

    // The extra brackets are needed: the preprocessor does not see braces as grouping, so the
    // comma between the two strings would split the macro's arguments. The list with one string
    // does without.
    EXPECT_EQ(deck.settlersTr, (std::vector<std::string>{"Bir", "İki"}));
    EXPECT_EQ(deck.settlersEn, (std::vector<std::string>{"One", "Two"}));
    EXPECT_EQ(deck.hopeEn, std::vector<std::string>{"One"});
    EXPECT_EQ(deck.notEnough.english, "Not enough resources!");
}

TEST_F(CardFilesTest, TheCardFolderAddsToTheDeckInTheOrderOfItsNames) {
    // cards.yaml alone is one rich card short; a file of the folder makes up the group.
    Write(root / "cards.yaml", Deck(GoodCard(), 5));
    Write(root / "endings.yaml", kEndings);
    fs::create_directories(root / "cards");
    // Written before a_sea.yaml although its name sorts after it. It also shows that one file can
    // bring both flags and cards.
    Write(root / "cards" / "b_harrow.yaml",
          "flags:\n  - loan_taken  # the colony owes the bank\nrich:\n" + FillerCards("late", 1));
    Write(root / "cards" / "a_sea.yaml", "base:\n" + FillerCards("sea", 2));
    // Not a .yaml file, so it must be passed over; if it were read as cards, its text would give
    // errors.
    Write(root / "cards" / "notes.txt", "not a card file");
    ContentErrors errors;
    CardDeckContent deck;
    LoadCardDeckContent(root, errors, deck);
    ASSERT_TRUE(errors.Empty()) << errors.Joined();
    // 1 good card, 24 filler cards and 2 from a_sea.yaml. The main file comes first, so the added
    // cards start at index 25. In the same way the five rich cards of the main file take indexes 0
    // to 4, and late_1 is at 5.
    ASSERT_EQ(deck.base.size(), 27u);
    EXPECT_EQ(deck.base[25].id, "sea_1");
    EXPECT_EQ(deck.base[25].place.file, (root / "cards" / "a_sea.yaml").string());
    ASSERT_EQ(deck.rich.size(), 6u);
    EXPECT_EQ(deck.rich[5].id, "late_1");
    ASSERT_EQ(deck.flags.size(), 1u);
    EXPECT_EQ(deck.flags[0].name, "loan_taken");

    // An id is one card across every file, and the error says where it was first.
    Write(root / "cards" / "c_again.yaml", "base:\n" + FillerCards("base", 1));
    // A second, empty list, so that only the errors of this load are compared.
    ContentErrors again;
    LoadCardDeckContent(root, again, deck);
    const std::string cards = Deck(GoodCard(), 5);
    const auto firstAt = cards.find("id: base_1,");
    const int first =
        static_cast<int>(std::count(cards.begin(), cards.begin() + firstAt, '\n')) + 1;
    // The repeat is reported in c_again.yaml because cards.yaml is read before the folder. The
    // first place is given with its file here; within one file the message gives only the line.
    EXPECT_EQ(again.Lines(),
              std::vector<std::string>{
                  (root / "cards" / "c_again.yaml").string() +
                  ":2:10: error: the card id \"base_1\" is used twice; it is first at " +
                  (root / "cards.yaml").string() + ":" + std::to_string(first)});
}

// Both files are named after one load, so a missing cards.yaml does not stop the check of the
// endings. There is no text to point into, so the place is 1:1, and the groups that could not be
// read are not reported as well.
TEST_F(CardFilesTest, MissingFilesAreReportedByName) {
    ContentErrors errors;
    CardDeckContent deck;
    LoadCardDeckContent(root, errors, deck);
    EXPECT_EQ(errors.Lines(),
              (std::vector<std::string>{
                  (root / "cards.yaml").string() + ":1:1: error: the file is missing",
                  (root / "endings.yaml").string() + ":1:1: error: the file is missing"}));
}

// ---------------------------------------------------------------------------------------
// Balance: a rough colony run over the shipped deck, with the day rules of the game. It
// checks the numbers, not the code of the game: a thoughtful leader should last for weeks
// and a leader who always picks the same side should not.

enum class Fate { Alive, HopeRanOut, SettlersRose, FinanciersStruck, Starved };

const char* FateName(Fate fate) {
    switch (fate) {
        case Fate::Alive:
            return "alive";
        case Fate::HopeRanOut:
            return "hope ran out";
        case Fate::SettlersRose:
            return "the settlers rose";
        case Fate::FinanciersStruck:
            return "the financiers struck";
        case Fate::Starved:
            return "no option could be paid";
    }
    // Reached only for a value outside the enum. The switch has no default, so a compiler can warn
    // when a new fate has no name.
    return "?";
}

// The state that one day hands to the next. After fills the stores by index, so their order must
// match the order of its gains. Adults and children are not tracked, so effects on them do not
// matter in the simulation.
struct Colony {
    float stocks[4] = {100, 100, 100, 100};  // iron, water, oil, food
    float hope = 50;
    float balance = 50;

    float LowestStock() const { return *std::min_element(std::begin(stocks), std::end(stocks)); }
    // The distance to the nearer end of the scale from 0 to 100: a balance of 30 gives 30, and 80
    // gives 20.
    float BalanceMargin() const { return std::min(balance, 100 - balance); }
};

// Works out one option's outcome on a copy, so that both can be compared before one is taken.
// Stock effects double only after day 30, hope and balance on any day: on day 31 iron -5 takes 10,
// and on day 30 it takes 5. Hope is cut at 100 but may fall below 0, and stocks may go negative;
// the callers judge both.
Colony After(const Colony& now, const CardEffects& e, int day) {
    const float stockFactor = day > 30 ? 2.0f : 1.0f;
    Colony next = now;
    const float gains[4] = {e.iron, e.water, e.oil, e.food};
    for (int i = 0; i < 4; ++i) next.stocks[i] += gains[i] * stockFactor;
    next.hope = std::min(100.0f, now.hope + 2 * e.hope);
    next.balance = now.balance + 2 * e.richAndPoor;
    return next;
}

bool Affordable(const Colony& next) {
    // Looks at the stores as they would be after the choice. Using a store up to exactly 0 is
    // allowed.
    return next.LowestStock() >= 0;
}

// Which option a policy takes, or -1 when it can take none.
using Policy = int (*)(const Colony (&next)[2]);

// The preferred side must be 0 or 1, because 1 - kPreferred is used as the index of the other. As
// a template argument it leaves next as the only parameter, so that Always<0> and Always<1> each
// fit the Policy pointer.
template <int kPreferred>
int Always(const Colony (&next)[2]) {
    if (Affordable(next[kPreferred])) return kPreferred;
    // The game refuses what the stock cannot pay, so even a careless leader takes the other.
    return Affordable(next[1 - kPreferred]) ? 1 - kPreferred : -1;
}

// Keeps the nearest danger furthest away: hope, the lowest stock and the balance's distance
// from either end; on a tie, the most hope and stock.
int Thoughtful(const Colony (&next)[2]) {
    // Stays at -1 when neither option can be paid, which Simulate takes as the end of the run.
    int best = -1;
    for (int i = 0; i < 2; ++i) {
        if (!Affordable(next[i])) continue;
        // The first payable option is taken without a comparison, since there is nothing yet to
        // measure it against.
        if (best < 0) {
            best = i;
            continue;
        }
        // With hope 40, a lowest stock of 25 and a balance of 80, the dangers are 40, 25 and 20
        // away, so the margin is 20.
        const auto margin = [](const Colony& c) {
            return std::min({c.hope, c.LowestStock(), c.BalanceMargin()});
        };
        const auto plenty = [](const Colony& c) { return c.hope + c.LowestStock(); };
        const float a = margin(next[i]), b = margin(next[best]);
        // Plenty counts only when the margins are exactly equal. If that is equal too, the earlier
        // option stays.
        if (a > b || (a == b && plenty(next[i]) > plenty(next[best]))) best = i;
    }
    return best;
}

struct Tenure {
    int day;  // the day the leader died, or one past the last day
    Fate fate;
};

// Only a leader who thinks puts the hands to work: a habit answers cards and runs nothing.
Tenure Simulate(const CardDeckContent& deck, Policy policy, std::uint64_t seed, int days,
                bool runsTheLines) {
    // One card is drawn each day whatever the policy chose, so runs with the same seed meet the
    // same cards on the same days and their lengths can be compared.
    RandomSource random(seed);
    Colony colony;
    for (int day = 1; day <= days; ++day) {
        // The rich and their cards arrive with the ship of day 150.
        const bool rich = day >= 150;
        // The draw covers base and, from day 150, rich; the childLabour and extraWork cards take
        // no part.
        const int count = static_cast<int>(deck.base.size() + (rich ? deck.rich.size() : 0));
        // The upper end must be exclusive, because the pick is used as an index. Picks past the
        // base cards lead on into rich: with 24 base cards, 27 would be rich[3].
        const int pick = random.Range(0, count);
        const CardContent& card = pick < static_cast<int>(deck.base.size())
                                      ? deck.base[pick]
                                      : deck.rich[pick - deck.base.size()];
        const Colony next[2] = {After(colony, card.options[0].effects, day),
                                After(colony, card.options[1].effects, day)};
        const int choice = policy(next);
        // The day counts as the last one even though nothing was chosen on it.
        if (choice < 0) return {day, Fate::Starved};
        colony = next[choice];
        // The checks run in this order, so a day that uses up hope and also tips the balance is
        // put down to hope. Both ends of the balance are deadly at exactly 0 and 100.
        if (colony.hope <= 0) return {day, Fate::HopeRanOut};
        if (colony.balance <= 0) return {day, Fate::SettlersRose};
        if (colony.balance >= 100) return {day, Fate::FinanciersStruck};
        // Every seventh day the four lines pay out about 80 units, spread evenly.
        if (runsTheLines && day % 7 == 0) {
            // Paid after the day's card, so the stock from day 7 can first be spent on day 8. The
            // stores have no upper limit in this simulation.
            for (float& stock : colony.stocks) stock += 20;
        }
    }
    // One more than the days played, so that a survivor compares as longer than a leader who fell
    // on the last day.
    return {days + 1, Fate::Alive};
}

TEST(CardBalanceTest, ThoughtfulLeadersLastAndCarelessOnesFall) {
    ContentErrors errors;
    const CardDeckContent deck = LoadShipped(errors);
    ASSERT_TRUE(errors.Empty()) << errors.Joined();

    constexpr int kDays = 200;
    for (const std::uint64_t seed : {1u, 7u, 42u, 1890u, 2024u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        // The three runs share the deck and the seed and differ in policy and in whether the lines
        // pay. The two habits live on the starting stocks and on what the cards give.
        const Tenure thoughtful = Simulate(deck, Thoughtful, seed, kDays, true);
        const Tenure generous = Simulate(deck, Always<0>, seed, kDays, false);
        const Tenure thrifty = Simulate(deck, Always<1>, seed, kDays, false);
        const auto show = [](const Tenure& run) {
            return std::string(FateName(run.fate)) + " on day " + std::to_string(run.day);
        };
        // A leader who falls on day 28 has had three payouts, on days 7, 14 and 21. This floor
        // holds for each seed separately, not on average.
        EXPECT_GE(thoughtful.day, 28) << show(thoughtful);
        // A survivor's day is 201, so being below 200 means the leader fell before the last day.
        EXPECT_LT(generous.day, kDays) << show(generous);
        EXPECT_NE(generous.fate, Fate::Alive);
        EXPECT_LT(thrifty.day, kDays) << show(thrifty);
        EXPECT_NE(thrifty.fate, Fate::Alive);
        // Thought must be worth something: it outlives both habits.
        EXPECT_GT(thoughtful.day, std::max(generous.day, thrifty.day))
            << "thoughtful: " << show(thoughtful) << ", always the first: " << show(generous)
            << ", always the second: " << show(thrifty);
    }
}

}  // namespace
}  // namespace hope
