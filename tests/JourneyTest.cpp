/*
 * Drives the built executable as a separate process and judges it by what it leaves behind. The
 * fixture copies the content into a temporary folder, a test writes a script of taps, waits and
 * dumps, and Run plays it without a window from a fixed seed. The checks come after the process
 * has ended, by parsing the JSON dumps, reading the save through SQLite or searching the captured
 * stderr. Runs within one test share the save file, so a later run continues the earlier game
 * unless the test deletes the save in between.
 */
#include <gtest/gtest.h>

#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "support/MainDeckOnly.h"
#include "support/SmallDeck.h"

namespace hope {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Whole games played by the executable from scripts, the way a player taps through them,
// on the game's content with a small deterministic deck and story.
class JourneyTest : public ::testing::Test {
  protected:
    // The copied content, the save, the scripts, the dumps and the stderr text of a test all lie
    // under this folder, so deleting it clears the lot.
    fs::path dir;
    fs::path content;
    fs::path save;

    void SetUp() override {
        // The process id and the test's name together keep test processes running side by side out
        // of each other's folders.
        dir = fs::temp_directory_path() /
              ("hope-journey-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Process ids come round again, so a folder left by a killed run could have the same name;
        // its old save would turn a new game into a continued one.
        fs::remove_all(dir);
        fs::create_directories(dir);
        content = dir / "content";
        save = dir / "save.db";
        // The tests change decks and conversations, so they work on a copy and the source content
        // stays as it is.
        fs::copy(HOPE_SOURCE_CONTENT_DIR, content, fs::copy_options::recursive);
        test::KeepOnlyTheMainDeck(content);
        UseDeck("cards.yaml");
        // Conversations replace those of the same file name in the copy; ones without a small
        // counterpart stay. The copy must already have its conversations folder, as copy_file
        // creates no directories.
        const fs::path small = fs::path(HOPE_TEST_DATA_DIR) / "small" / "conversations";
        for (const auto& entry : fs::directory_iterator(small)) {
            fs::copy_file(entry.path(), content / "conversations" / entry.path().filename(),
                          fs::copy_options::overwrite_existing);
        }
    }
    void TearDown() override { fs::remove_all(dir); }

    // SetUp puts cards.yaml in place; a test that wants another deck calls this again before its
    // first Run, since the executable reads the content when it starts.
    void UseDeck(const std::string& name) {
        test::UseSmallDeck(content, fs::path(HOPE_TEST_DATA_DIR) / "small" / name);
    }

    // Runs a script; "{d}" in it stands for the test's folder.
    int Run(std::string script, const std::string& language = "English") {
        // The search starts again after each replacement, so a script may name the folder many
        // times, once per dump for instance.
        for (std::size_t at = script.find("{d}"); at != std::string::npos;
             at = script.find("{d}")) {
            script.replace(at, 3, dir.string());
        }
        const fs::path file = dir / "script.txt";
        // The stream is a temporary, so it is flushed and closed at the end of this statement. A
        // named stream still open at the system call could leave the executable a script cut
        // short.
        std::ofstream(file) << script;
        // The shell splits this line at spaces and nothing is quoted, so the paths and the
        // language must be free of spaces. The fixed seed makes the run repeatable, and 2> starts
        // stderr.txt afresh, so it holds the last run's words alone.
        const std::string command =
            std::string(HOPE_EXECUTABLE) + " --headless --scene Game --seed 7 --lang " + language +
            " --content " + content.string() + " --save " + save.string() + " --script " +
            file.string() + " 2>" + (dir / "stderr.txt").string();
        const int status = std::system(command.c_str());
        // system returns a wait status, not the exit code: an exit with 2 has to be unpacked by
        // WEXITSTATUS. A process ended by a signal has no exit code and counts as -1, which no
        // real exit code can equal.
        const int code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        // A run that ends badly is reported here with its stderr, whatever the caller goes on to
        // compare. A test that expects a failing exit therefore has to start the executable
        // itself.
        if (code != 0) {
            std::ifstream err(dir / "stderr.txt");
            std::stringstream text;
            text << err.rdbuf();
            ADD_FAILURE() << "the run said:\n" << text.str();
        }
        return code;
    }

    // A dump that was never written parses as empty input and throws, which GoogleTest reports as
    // a failure of the test.
    json Dump(const std::string& name) {
        std::ifstream in(dir / name);
        return json::parse(in);
    }
    // Gives the first object of that name in dump order, so it suits names that occur once. For a
    // missing name it records the failure and returns an empty object; Text, Active and Value then
    // throw on its null controls, which ends the test there.
    static json Object(const json& dump, const std::string& name) {
        for (const auto& o : dump["objects"]) {
            if (o["name"] == name) return o;
        }
        ADD_FAILURE() << "no object " << name;
        return json::object();
    }
    // The one in view, of the objects of that name (every card has an Option1).
    static json Shown(const json& dump, const std::string& name) {
        // The first match may belong to a card out of view, so being active in the hierarchy is
        // part of the search and not a check made afterwards.
        for (const auto& o : dump["objects"]) {
            if (o["name"] == name && o["activeInHierarchy"].get<bool>()) return o;
        }
        ADD_FAILURE() << "no object " << name << " in view";
        return json::object();
    }
    // A control without a text gives an empty string, so a comparison with a real caption fails
    // instead of throwing.
    static std::string Text(const json& dump, const std::string& name) {
        return Object(dump, name)["controls"].value("text", "");
    }
    static bool Active(const json& dump, const std::string& name) {
        return Object(dump, name)["activeInHierarchy"].get<bool>();
    }
    // Reads a number other than the current value when asked: with "max" it gives the upper end of
    // a slider.
    static double Value(const json& dump, const std::string& name, const char* what = "value") {
        return Object(dump, name)["controls"][what].get<double>();
    }
    static int CardsOnShow(const json& dump) {
        int shown = 0;
        for (const auto& o : dump["objects"]) {
            // rfind with position 0 can match only at the start, so this is a prefix test. The
            // bool counts as 0 or 1 in the sum.
            shown += o["name"].get<std::string>().rfind("Card_", 0) == 0 &&
                     o["activeInHierarchy"].get<bool>();
        }
        return shown;
    }
    std::string Repeat(const std::string& line, int times) {
        std::string out;
        for (int i = 0; i < times; ++i) out += line + "\n";
        return out;
    }
    // A player reads the card before answering it: its options answer from then on.
    static constexpr const char* kRead = "wait 0.3\n";
    // Each answer is two script lines, a wait and a tap: Answer(2, 3) gives "wait 0.3" and "tap
    // Option2" three times over. Line numbers expected in the script's messages have to count
    // both.
    std::string Answer(int option, int times = 1) {
        return Repeat(std::string(kRead) + "tap Option" + std::to_string(option), times);
    }
    // Reads the save as the finished run left it, not as it was at some dump in the middle of the
    // script. A missing key gives -1, and so does a save that cannot be queried, so a test should
    // expect some other value.
    int SavedInt(const std::string& key) {
        sqlite3* db = nullptr;
        // Opened read-only, so a save that was not written is not created here by the act of
        // looking for it.
        sqlite3_open_v2(save.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_stmt* query = nullptr;
        sqlite3_prepare_v2(db, "SELECT ivalue FROM kv WHERE key = ?", -1, &query, nullptr);
        sqlite3_bind_text(query, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        // A failed prepare leaves the statement null; stepping it then yields an error code and
        // not a row, so the result is -1. Finalizing a null statement does nothing.
        const int value = sqlite3_step(query) == SQLITE_ROW ? sqlite3_column_int(query, 0) : -1;
        sqlite3_finalize(query);
        sqlite3_close(db);
        return value;
    }
};

// The same fresh game is played twice, first with click and then with tap, to show that a tap is
// tried against what lies on top at that point while a click is not.
TEST_F(JourneyTest, ATapCannotReachACardUnderAnExplanationThatAClickWouldPress) {
    ASSERT_EQ(Run("wait 0.3\nclick Option2\n"), 0) << "a click goes to the button itself";
    // Without this the second run would continue the first, where a card has been answered
    // already; both have to begin with the explanation over the first card.
    fs::remove(save);
    const fs::path file = dir / "tap.txt";
    std::ofstream(file) << "wait 0.3\ntap Option2\n";
    // Started by hand because Run would record the expected exit code 2 as a failure.
    const std::string command = std::string(HOPE_EXECUTABLE) +
                                " --headless --scene Game --seed 7 --lang English" + " --content " +
                                content.string() + " --save " + save.string() + " --script " +
                                file.string() + " 2>" + (dir / "stderr.txt").string();
    const int status = std::system(command.c_str());
    EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 2);
    std::ifstream err(dir / "stderr.txt");
    std::string line;
    // The empty body is meant: the loop stops with the first line containing "error:" still in
    // line, past any other output before it.
    while (std::getline(err, line) && line.find("error:") == std::string::npos) {
    }
    EXPECT_EQ(line, file.string() +
                        ":2: error: \"Option2\" is covered by \"panelsBilgilendirme[6]\" at its "
                        "centre");
}

// The hopeless deck takes hope from 50 to 24 with the first answer, and the next answer ends the
// game. In between, an option that cannot be paid is tapped, to show that a refusal costs no day.
TEST_F(JourneyTest, ANewGameFromFirstCardToTheFall) {
    UseDeck("cards_hopeless.yaml");
    // The wait of a second lets the change indicators go and also puts the second card past its
    // reading time, so the tap on Option1 is refused for want of iron and not for coming too soon.
    // Option2 needs no new wait, as the refused card is still the one in view.
    ASSERT_EQ(Run("frames 1\n"
                  "dump {d}/new.json\n"
                  "tap ExplanationClose[6]\n" +
                  Answer(2) +
                  "dump {d}/chosen.json\n"
                  "wait 1\n"
                  "dump {d}/later.json\n"
                  "tap Option1     # more iron than the colony has\n"
                  "dump {d}/refused.json\n"
                  "wait 1\n"
                  "dump {d}/refused-later.json\n"
                  "tap Option2\n"
                  "dump {d}/fallen.json\n"),
              0);
    const json fresh = Dump("new.json");
    for (const char* stock : {"ironText", "WaterText", "OilText", "FoodText", "PopulationText"}) {
        EXPECT_EQ(Text(fresh, stock), "100") << stock;
    }
    // The 100 people are 80 adults and 20 children, and at the start only the adults can work.
    EXPECT_EQ(Text(fresh, "AdultPopulationText"), "80");
    EXPECT_EQ(Text(fresh, "ChildPopulationText"), "20");
    EXPECT_EQ(Text(fresh, "LaborPopulationText"), "80");
    EXPECT_EQ(Text(fresh, "TimeText"), "0");
    EXPECT_EQ(Text(fresh, "TimeGerisayımText"), "7");
    EXPECT_EQ(Value(fresh, "HopeBar"), 50);
    EXPECT_TRUE(Active(fresh, "panelsBilgilendirme[6]")) << "hope is explained at the first start";
    EXPECT_EQ(CardsOnShow(fresh), 1);

    const json chosen = Dump("chosen.json");
    // One day step: iron 100 + 5 = 105, the day goes from 0 to 1 and the countdown from 7 to 6.
    EXPECT_EQ(Text(chosen, "ironText"), "105");
    EXPECT_EQ(Text(chosen, "TimeText"), "1");
    EXPECT_EQ(Text(chosen, "TimeGerisayımText"), "6");
    EXPECT_EQ(Value(chosen, "HopeBar"), 24);
    EXPECT_TRUE(Active(chosen, "previousironText"));
    EXPECT_EQ(Text(chosen, "previousironText"), "5");
    EXPECT_EQ(Text(chosen, "previousironMark"), "▲");
    // Red, green, blue and opacity: a gain is shown in opaque green.
    EXPECT_EQ(Object(chosen, "previousironText")["controls"]["colour"],
              json::array({0.0, 1.0, 0.0, 1.0}));
    const json later = Dump("later.json");
    EXPECT_FALSE(Active(later, "previousironText"));
    // Before the tap, the option the stores cannot pay says so.
    EXPECT_TRUE(Shown(later, "Option1")["controls"]["dimmed"].get<bool>());
    EXPECT_FALSE(Shown(later, "Option2")["controls"]["dimmed"].get<bool>());
    // The preview shows the price of 150 against the 105 in store, which is why the option is
    // dimmed and carries the short mark.
    EXPECT_EQ(Shown(later, "Option1Preview0")["controls"]["text"], "▼150");
    EXPECT_EQ(Shown(later, "Option1Short")["controls"]["picture"], "art/icons/short.svg");

    const json refused = Dump("refused.json");
    EXPECT_TRUE(Active(refused, "NotEnoughSourceText"));
    EXPECT_EQ(Text(refused, "NotEnoughSourceText"), "Not enough iron");
    // Still day 1: the refused option did not use up the card.
    EXPECT_EQ(Text(refused, "TimeText"), "1");
    EXPECT_FALSE(Active(Dump("refused-later.json"), "NotEnoughSourceText"));

    const json fallen = Dump("fallen.json");
    EXPECT_TRUE(Active(fallen, "GameOverPnl"));
    const std::string sentence = Text(fallen, "Ölümtext");
    std::ifstream endings(content / "endings.yaml");
    std::stringstream all;
    all << endings.rdbuf();
    const std::string text = all.str();
    const auto hopeList = text.find("hope:");
    // An empty sentence would be found at once by the search below and prove nothing, so it is
    // ruled out first.
    ASSERT_FALSE(sentence.empty());
    // The search begins at "hope:", so a sentence from a list earlier in the file does not count.
    // If "hope:" is absent the position is npos and the check fails.
    EXPECT_NE(text.find(sentence, hopeList), std::string::npos)
        << "a sentence of the hope list: " << sentence;
}

// One long game of 30 days: 7 to the payout, 4 + 1 to finish the building, 5 under the law, then
// 12 + 1 to day 30. Adding or removing an answer shifts all the later days and the stocks expected
// on them.
TEST_F(JourneyTest, RunningTheSettlementWorkersBuildingsLawsAndTasks) {
    // A panel's button opens it and, tapped again, puts it away so the cards can be reached. The
    // explanation is closed on the first opening only; when Buttons[0] and Buttons[2] are opened
    // later the script goes straight to work.
    ASSERT_EQ(Run("frames 1\n"
                  "dump {d}/start.json\n"
                  "tap ExplanationClose[6]\n"
                  "tap Buttons[0]\n"
                  "tap ExplanationClose[0]\n"
                  "slide slider[0] 40\n"
                  "slide slider[3] 40\n"
                  "tap Buttons[0]\n" +
                  Answer(2, 7) +
                  "dump {d}/payout.json\n"
                  "tap Buttons[0]\n"
                  "tap UpgradeButtons[0]\n"
                  "dump {d}/upgrade.json\n"
                  "tap Buttons[1]\n"
                  "tap ExplanationClose[1]\n"
                  "tap İnşaEtButtons[0]\n"
                  "dump {d}/ordered.json\n"
                  "tap Buttons[1]\n" +
                  Answer(2, 4) + "dump {d}/four.json\n" + Answer(2) +
                  "dump {d}/built.json\n"
                  "tap Buttons[2]\n"
                  "tap ExplanationClose[2]\n"
                  "tap LawButtons[0]\n"
                  "dump {d}/law.json\n"
                  "tap Buttons[2]\n" +
                  Answer(2, 5) +
                  "tap Buttons[2]\n"
                  "tap LawButtons[0]\n"
                  "dump {d}/repealed.json\n"
                  "tap Buttons[2]\n" +
                  Answer(2, 12) + "dump {d}/day29.json\n" + Answer(2) + "dump {d}/day30.json\n"),
              0);
    const json start = Dump("start.json");
    const json payout = Dump("payout.json");
    EXPECT_EQ(Text(payout, "TimeText"), "7");
    // 100 + 7 x 5 + 40 = 175. Food comes out the same because slider[3] also has 40 workers, while
    // water, with none, stays at 100 + 35 = 135.
    EXPECT_EQ(Text(payout, "ironText"), "175") << "100, seven days of +5, and 40 workers' week";
    EXPECT_EQ(Text(payout, "FoodText"), "175");
    EXPECT_EQ(Text(payout, "WaterText"), "135");
    EXPECT_EQ(Text(payout, "WorkingPopulationText"), "80");

    const json upgrade = Dump("upgrade.json");
    // The upgrade cost 10, from 175 to 165, and the next one is priced at 20. At 1.5 the 40
    // workers now make 60.
    EXPECT_EQ(Text(upgrade, "ironText"), "165");
    EXPECT_EQ(Text(upgrade, "PricesText[0]"), "20");
    EXPECT_EQ(Text(upgrade, "ÇarpanText[0]"), "1.5");
    EXPECT_EQ(Text(upgrade, "SeviyeText[0]"), "2");
    EXPECT_EQ(Text(upgrade, "ÜretimText[0]"), "60");

    const json ordered = Dump("ordered.json");
    // The building takes 100 iron at the moment it is ordered: 165 - 100 = 65.
    EXPECT_EQ(Text(ordered, "ironText"), "65");
    EXPECT_EQ(Text(ordered, "İnşaEtButtonsText[0]"), "work in progress");
    EXPECT_EQ(Text(ordered, "BuildingTimeText"), "5");
    EXPECT_FALSE(Active(Dump("four.json"), "Buttons[3]")) << "no shipyard before the harbour";
    const json built = Dump("built.json");
    EXPECT_TRUE(Active(built, "Buttons[3]")) << "finished on the fifth day step";
    EXPECT_EQ(Text(built, "İnşaEtButtonsText[0]"), "You have");

    const json law = Dump("law.json");
    // The law brings hope down to 25 and lets the 20 children work, so labour goes from 80 to 100
    // and the slider's upper end follows.
    EXPECT_EQ(Value(law, "HopeBar"), 25);
    EXPECT_EQ(Text(law, "LaborPopulationText"), "100");
    EXPECT_EQ(Value(law, "slider[0]", "max"), 100);
    EXPECT_TRUE(Active(law, "LawImages[0]"));
    EXPECT_EQ(Text(law, "countdownText"), "5");
    EXPECT_FALSE(Object(law, "LawButtons[1]")["controls"]["interactable"].get<bool>());

    const json repealed = Dump("repealed.json");
    // After the five days the same button takes the law back, and with it both effects: hope is 50
    // again and labour 80.
    EXPECT_EQ(Value(repealed, "HopeBar"), 50);
    EXPECT_EQ(Text(repealed, "LaborPopulationText"), "80");
    EXPECT_FALSE(Active(repealed, "LawImages[0]"));

    const std::string firstTask = Text(start, "TaskText");
    EXPECT_FALSE(firstTask.empty());
    const std::string untilDay30 = Text(Dump("day29.json"), "TaskText");
    EXPECT_NE(untilDay30, firstTask) << "all 80 at work: the first deed went by long before";
    const json day30 = Dump("day30.json");
    EXPECT_EQ(Text(day30, "TimeText"), "30");
    EXPECT_NE(Text(day30, "TaskText"), untilDay30) << "the task moves on on day 30";
    EXPECT_TRUE(Active(day30, "DialoguePanel")) << "and the first episode begins";
}

// The same script runs once per language, and object names are the same in both; what the player
// reads is what differs.
TEST_F(JourneyTest, TheBuildCaptionsAndTheChangeIndicatorsInBothLanguages) {
    struct Language {
        const char* name;
        const char* build;
        const char* inProgress;
        const char* built;
    };
    // English has the fixed words; the Turkish game keeps its own.
    for (const Language& l : {Language{"English", "Build", "work in progress", "You have"},
                              Language{"Turkish", "İnşa et", "Yapılıyor", "Yapıldı"}}) {
        SCOPED_TRACE(l.name);
        // Each language needs a new game: on the first one's save the explanation would be gone
        // and the harbour built.
        fs::remove(save);
        ASSERT_EQ(Run("frames 1\n"
                      "tap ExplanationClose[6]\n"
                      "key SPACE\n"
                      "dump {d}/gained.json\n"
                      "tap Buttons[1]\n"
                      "tap ExplanationClose[1]\n"
                      "tap İnşaEtButtons[0]\n"
                      "dump {d}/ordered.json\n"
                      "tap Buttons[1]\n" +
                          Answer(2, 5) + "dump {d}/built.json\n",
                      l.name),
                  0);
        const json gained = Dump("gained.json");
        EXPECT_EQ(Text(gained, "İnşaEtButtonsText[0]"), l.build);
        EXPECT_EQ(Text(gained, "İnşaEtButtonsText[1]"), l.build);
        // The key gives 100 of the stores and 10 people, and each gain appears beside its own
        // stock.
        EXPECT_EQ(Text(gained, "previousironText"), "100");
        EXPECT_EQ(Text(gained, "previousironMark"), "▲");
        EXPECT_TRUE(Active(gained, "previousironMark"));
        EXPECT_EQ(Object(gained, "previousironMark")["controls"]["colour"],
                  json::array({0.0, 1.0, 0.0, 1.0}));
        EXPECT_EQ(Text(gained, "previousPopulationText"), "10");

        const json ordered = Dump("ordered.json");
        EXPECT_EQ(Text(ordered, "İnşaEtButtonsText[0]"), l.inProgress);
        // The second building keeps its caption through all three dumps, so a change meant for one
        // building does not spread to the list.
        EXPECT_EQ(Text(ordered, "İnşaEtButtonsText[1]"), l.build);
        // The order takes 100 food, now shown as a loss: mark down and opaque red, where the gain
        // was up and green.
        EXPECT_EQ(Text(ordered, "previousFoodText"), "100");
        EXPECT_EQ(Text(ordered, "previousFoodMark"), "▼");
        EXPECT_EQ(Object(ordered, "previousFoodMark")["controls"]["colour"],
                  json::array({1.0, 0.0, 0.0, 1.0}));

        const json built = Dump("built.json");
        EXPECT_EQ(Text(built, "İnşaEtButtonsText[0]"), l.built);
        EXPECT_EQ(Text(built, "İnşaEtButtonsText[1]"), l.build);
    }
}

// The days add up to 30: 5 to build the harbour, 1 for the voyage and 24 more until the episode.
// Both conversations have to be tapped through to a choice before a card can be answered again.
TEST_F(JourneyTest, AShipToLondonAndTheFirstEpisode) {
    ASSERT_EQ(Run("frames 1\n"
                  "tap ExplanationClose[6]\n"
                  "key SPACE    # a hundred of each, for the harbour\n"
                  "tap Buttons[1]\n"
                  "tap ExplanationClose[1]\n"
                  "tap İnşaEtButtons[0]\n"
                  "tap Buttons[1]\n" +
                  Answer(2, 5) +
                  "tap Buttons[3]\n"
                  "tap ExplanationClose[3]\n"
                  "tap SendButtons[0]\n"
                  "tap Buttons[3]\n" +
                  Answer(2) +
                  "dump {d}/back.json\n"
                  "tap ShipArrivedButton\n"
                  "dump {d}/talk.json\n"
                  "tap DialogueWords    # the words whole\n"
                  "tap DialogueWords    # on to the offer\n"
                  "tap DialogueWords\n"
                  "tap DialogueChoices[0]\n"
                  "dump {d}/home.json\n" +
                  Answer(2, 24) +
                  "dump {d}/episode.json\n"
                  "tap ExplanationClose[4]    # the task moved on: what tasks are, once\n"
                  "tap DialogueWords\n"
                  "tap DialogueWords\n"
                  "tap DialogueWords\n"
                  "tap DialogueChoices[1]\n"
                  "dump {d}/after.json\n"),
              0);
    const json back = Dump("back.json");
    EXPECT_TRUE(Active(back, "ShipArrivedButton"));
    EXPECT_EQ(Text(back, "ironText"), "55") << "200 - 100 for the harbour + 25, - 75 + 5";
    const json talk = Dump("talk.json");
    EXPECT_TRUE(Active(talk, "DialoguePanel"));
    // The conversation takes the card's place, so no card is on show until it ends.
    EXPECT_EQ(CardsOnShow(talk), 0);
    EXPECT_EQ(Text(talk, "DialogueSpeaker"), "Kaptan Rıza");

    const json home = Dump("home.json");
    EXPECT_FALSE(Active(home, "DialoguePanel"));
    EXPECT_EQ(Text(home, "ironText"), "155") << "and London's credit of 100";
    EXPECT_EQ(CardsOnShow(home), 1);
    EXPECT_FALSE(Object(home, "SendButtons[0]")["controls"]["interactable"].get<bool>())
        << "the mission is closed";
    EXPECT_TRUE(Object(home, "SendButtons[1]")["controls"]["interactable"].get<bool>());
    // Read after the whole script, so the mission has stayed closed in the save through day 30 and
    // not just at home.json.
    EXPECT_EQ(SavedInt("shipGittiMi0"), 2);

    const json episode = Dump("episode.json");
    EXPECT_EQ(Text(episode, "TimeText"), "30");
    EXPECT_TRUE(Active(episode, "DialoguePanel"));
    const json after = Dump("after.json");
    EXPECT_FALSE(Active(after, "DialoguePanel"));
    EXPECT_EQ(CardsOnShow(after), 1);
    EXPECT_EQ(SavedInt("HangiYolKey"), 2) << "the choice set the story path";
}

// The early tap is reported as a note and not an error, so the run goes on and still exits with 0.
TEST_F(JourneyTest, ADoubleTapOnAnOptionAnswersOneCardAndTheScriptSaysSo) {
    ASSERT_EQ(Run("frames 1\n"
                  "tap ExplanationClose[6]\n" +
                  Answer(2) +
                  "wait 0.1\n"
                  "tap Option2    # the second tap of a double tap\n"
                  "dump {d}/double.json\n" +
                  Answer(2) + "dump {d}/read.json\n"),
              0);
    // Day 1 and not 2: the next card came into view under the finger and the second tap left it
    // alone. The following answer waits its 0.3 s and brings day 2.
    EXPECT_EQ(Text(Dump("double.json"), "TimeText"), "1");
    EXPECT_EQ(Text(Dump("read.json"), "TimeText"), "2");
    std::ifstream err(dir / "stderr.txt");
    const std::string said(std::istreambuf_iterator<char>(err), {});
    EXPECT_NE(said.find("script.txt:6: note: \"Option2\" came into view 0.12 s ago and answers "
                        "taps from 0.30 s: this tap is not answered"),
              std::string::npos)
        << said;
}

// Both runs use the fixture's save, and nothing deletes it between them.
TEST_F(JourneyTest, ASecondRunOnTheSameSaveContinuesTheFirst) {
    ASSERT_EQ(Run("frames 1\ntap ExplanationClose[6]\n" + Answer(2, 3) + "dump {d}/first.json\n"),
              0);
    // This script does not close the explanation; if it were shown again it would cover the card,
    // and the tap would end the run with an error.
    ASSERT_EQ(Run("frames 1\ndump {d}/second.json\n" + Answer(2) + "dump {d}/third.json\n"), 0);
    EXPECT_EQ(Text(Dump("first.json"), "TimeText"), "3");
    const json second = Dump("second.json");
    EXPECT_EQ(Text(second, "TimeText"), "3");
    // Three days at +5 on 100, carried over by the save.
    EXPECT_EQ(Text(second, "ironText"), "115");
    EXPECT_FALSE(Active(second, "panelsBilgilendirme[6]")) << "hope was explained in the first run";
    EXPECT_EQ(Text(Dump("third.json"), "TimeText"), "4");
}

}  // namespace
}  // namespace hope
