/*
 * Plays whole simulated games and checks how they end, what they tapped and what they print. The
 * helpers at the top turn a save store, a scene, a log or a CSV text into lines, so that two runs
 * can be compared and the first difference shown. The tests give a GameSimulator its content, a
 * strategy, a seed and a limit of days; those that look at the taps turn recording on before Play
 * and then search Controls. Simulate runs games through RunSimulation instead, and its text is the
 * measure for repeated, side-by-side and command-line runs.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "colony/SaveKeys.h"
#include "content/Content.h"
#include "game/economy/WorkersPanel.h"
#include "game/ledger/SourceManager.h"
#include "platform/Engine.h"
#include "platform/MemorySaveStore.h"
#include "platform/PushButton.h"
#include "platform/SceneDump.h"
#include "platform/ScriptRunner.h"
#include "platform/ValueSlider.h"
#include "scenes/GameScene.h"
#include "simulation/GameSimulator.h"
#include "support/GameFixture.h"
#include "support/ShippedContent.h"

namespace hope {
namespace {

// Every key of the store with what it holds, one per line.
std::vector<std::string> StoreLines(const MemorySaveStore& store) {
    // The type a key was saved with is not asked: all three readings go into the line, so a
    // difference in any one of them shows.
    std::vector<std::string> lines;
    for (const std::string& key : store.Keys()) {
        std::ostringstream line;
        line << key << " = " << store.GetInt(key) << " | " << store.GetFloat(key) << " | "
             << store.GetString(key);
        lines.push_back(line.str());
    }
    return lines;
}

// One line per entry of the dump's "objects", so a changed object shows as one differing line. The
// engine must have a current scene, since the pointer is dereferenced at once.
std::vector<std::string> SceneLines(Engine& engine) {
    std::vector<std::string> lines;
    for (const auto& object : DumpScene(*engine.CurrentScene())["objects"])
        lines.push_back(object.dump());
    return lines;
}

// Only the text of a captured line is compared. Capture has to be on before the game plays, which
// the test below sees to for both of its engines.
std::vector<std::string> LogLines(Engine& engine) {
    std::vector<std::string> lines;
    for (const Log::Line& line : engine.log().Captured()) lines.push_back(line.text);
    return lines;
}

// The first line where two runs part, or nothing.
std::string FirstDifference(const std::vector<std::string>& fast,
                            const std::vector<std::string>& scripted) {
    // Runs to the end of the longer list, so a missing tail counts as a difference. With fast {a,
    // b} and scripted {a}, i = 1 compares "b" with "(nothing)" and reports it. An empty result
    // means that both are equal, which is why the tests compare with "".
    for (std::size_t i = 0; i < fast.size() || i < scripted.size(); ++i) {
        const std::string a = i < fast.size() ? fast[i] : "(nothing)";
        const std::string b = i < scripted.size() ? scripted[i] : "(nothing)";
        if (a != b) return "fast:     " + a + "\nscripted: " + b;
    }
    return "";
}

// getline drops the line ends and gives no empty row after a final one, so a header and three
// games make exactly four rows.
std::vector<std::string> Rows(const std::string& csv) {
    std::vector<std::string> rows;
    std::istringstream in(csv);
    for (std::string line; std::getline(in, line);) rows.push_back(line);
    return rows;
}

// RunSimulation writes to a FILE*, so a temporary file takes the output. It must be rewound before
// reading, because writing leaves the position at the end; closing it also removes it.
std::string Simulate(const SimulationOptions& options) {
    std::FILE* file = std::tmpfile();
    RunSimulation(test::ShippedContent(), options, file);
    std::rewind(file);
    std::string text;
    char buffer[4096];
    // Only the n bytes just read are appended, since the last block is mostly shorter than the
    // buffer: 5000 bytes come as 4096 and then 904.
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;)
        text.append(buffer, n);
    std::fclose(file);
    return text;
}

// The fast path taps the same controls as a player and only skips the waiting; a script
// of its taps, with a player's waits between them, must end in the same game: the same
// saved values, the same scene, the same log, the same next random number.
TEST(SimulationTest, FastPathEndsWhereAScriptOfTheSameTapsEnds) {
    // The script below spells the same wait out as "wait 8", so the number and the text have to
    // change together.
    constexpr double kWait = 8.0;
    for (const std::uint64_t seed : {6u, 9u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        GameSimulator simulator(test::ShippedContent(), Strategy::Careful, seed, 120);
        // Both are switched on before Play, so that the taps and the log lines of the whole game
        // are kept.
        simulator.RecordControls(true);
        simulator.engine().log().SetCapture(true);
        const SimulatedGame game = simulator.Play();
        ASSERT_EQ(game.end, GameEnd::Alive);
        // Had the fast run waited longer than this between two taps, the script would tap at an
        // earlier point of the game, and the two runs could part for that reason alone.
        ASSERT_LT(simulator.LongestWait(), kWait) << "the script must wait longer";
        // The comparison is only as strong as what was tapped: conversations, ships,
        // workers and a law.
        std::string all;
        for (const std::string& control : simulator.Controls()) all += control + "\n";
        for (const char* kind : {"click DialogueChoices", "click SendButtons",
                                 "click ShipArrivedButton", "slide slider", "click LawButtons"})
            EXPECT_NE(all.find(kind), std::string::npos) << kind;

        // The second run starts from a store that holds nothing but the language, and its engine
        // takes the simulator's seed, so both games draw the same numbers.
        MemorySaveStore store;
        store.SetString(keys::LocalizationSetting, "English");
        Engine engine(store, seed);
        engine.log().SetEcho(false);
        engine.log().SetCapture(true);
        engine.loader().Register(
            "Game", [](Services& s) { return BuildGameScene(test::ShippedContent(), s); });
        ASSERT_TRUE(engine.LoadScene("Game"));
        // Gives wait, tap, wait, tap, wait: the first wait lets the scene get going, the last lets
        // what the final tap started run out before the games are compared.
        std::string script = "wait 8\n";
        for (const std::string& control : simulator.Controls()) script += control + "\nwait 8\n";
        ScriptRunner runner(engine);
        // Stops here on a script that failed, as the comparisons below would then only report its
        // consequences.
        ASSERT_EQ(runner.RunText(script, "taps"), 0) << runner.LastError();

        EXPECT_EQ(FirstDifference(StoreLines(simulator.store()), StoreLines(store)), "");
        EXPECT_EQ(FirstDifference(SceneLines(simulator.engine()), SceneLines(engine)), "");
        EXPECT_EQ(FirstDifference(LogLines(simulator.engine()), LogLines(engine)), "");
        // Catches a run that drew one number more or less although all else came out alike. The
        // range is wide, so two streams out of step will hardly agree by chance.
        EXPECT_EQ(simulator.engine().random().Range(0, 1 << 30), engine.random().Range(0, 1 << 30));
    }
}

// Each strategy plays seeds 41, 42 and 43, twice with the same options and once with three jobs,
// and the texts must match character for character. The rows are then taken apart to check what
// they say.
TEST(SimulationTest, EveryStrategyPlaysWholeGamesTheSameWayForTheSameSeed) {
    const std::set<std::string> ends{"hope", "settlers", "financiers", "stuck", "alive"};
    for (const std::string& name : StrategyNames()) {
        SCOPED_TRACE(name);
        SimulationOptions options;
        // Every name that StrategyNames lists must parse back; the parsed value is written into
        // the options.
        ASSERT_TRUE(ParseStrategy(name, options.strategy));
        options.games = 3;
        options.seed = 41;
        options.days = 120;
        const std::string csv = Simulate(options);
        EXPECT_EQ(csv, Simulate(options));
        // Games played side by side share nothing: the same rows, in the order of the seeds.
        SimulationOptions together = options;
        together.jobs = 3;
        EXPECT_EQ(csv, Simulate(together));
        const std::vector<std::string> rows = Rows(csv);
        // One header and three games. This has to stop the test when it fails, because the loop
        // below reads rows 1 to 3 without a check.
        ASSERT_EQ(rows.size(), 4u);
        EXPECT_EQ(rows[0], "seed,strategy,days,end");
        for (int i = 0; i < 3; ++i) {
            std::istringstream row(rows[static_cast<std::size_t>(i) + 1]);
            std::string seed, strategy, days, end;
            std::getline(row, seed, ',');
            std::getline(row, strategy, ',');
            std::getline(row, days, ',');
            std::getline(row, end);
            EXPECT_EQ(seed, std::to_string(41 + i));
            EXPECT_EQ(strategy, name);
            EXPECT_TRUE(ends.count(end)) << end;
            EXPECT_LE(std::stoi(days), 120);
            // A game counts as alive only when it reached the limit, so its days are exactly 120;
            // other ends may come on any day up to that.
            if (end == "alive") {
                EXPECT_EQ(days, "120");
            }
        }
    }
}

// A deck that no stock can ever pay: the game's own WaitADay is the way on, every day.
TEST(SimulationTest, WhenNoOptionCanBePaidOnlyWaitingADayMovesTheGameOn) {
    Content content = test::SmallContent();
    for (auto* cards : {&content.deck.base, &content.deck.rich, &content.deck.childLabour,
                        &content.deck.extraWork}) {
        // A cost is a negative effect. The first option asks 500 iron and the second 500 food, and
        // all four decks are changed, so whichever of them a card comes from, neither option can
        // be paid.
        for (CardContent& card : *cards) {
            card.options[0].effects.iron = -500;
            card.options[1].effects.food = -500;
        }
    }
    // The builder holds the content by reference, so the content must outlive the simulator. Here
    // 5 is the seed and 12 the limit of days.
    GameSimulator simulator([&content](Services& s) { return BuildGameScene(content, s); },
                            Strategy::First, 5, 12);
    simulator.RecordControls(true);
    const SimulatedGame game = simulator.Play();
    EXPECT_EQ(game.end, GameEnd::Alive);
    EXPECT_EQ(game.days, 12);
    // Twelve days and twelve taps: each day was passed by waiting, and none by an option.
    EXPECT_EQ(std::count(simulator.Controls().begin(), simulator.Controls().end(),
                         std::string("click WaitADay")),
              12);
}

// First a game of one day, whose sliders are read from the scene the simulator still holds; then
// the days of two strategies, added up over several seeds.
TEST(SimulationTest, TheCarefulPlayerPutsTheHandsToWorkAndOutlivesTheFirstOption) {
    GameSimulator careful(test::ShippedContent(), Strategy::Careful, 2, 1);
    careful.Play();
    auto* systems = careful.engine().CurrentScene()->Find("Systems");
    const WorkersPanel& workers = *systems->GetComponent<WorkersPanel>();
    float hands = 0;
    for (const ValueSlider* slider : workers.slider) {
        EXPECT_GT(slider->Value(), 0) << "every line gets hands while all stocks stand alike";
        hands += slider->Value();
    }
    // All 80 adults of a new game, fewer only if the first card took some away.
    EXPECT_EQ(hands, std::min(80.0f, systems->GetComponent<SourceManager>()->LaborPopulation));

    // Single games may go either way, so six seeds are summed, both strategies playing the same
    // ones. With a limit of 150 days a sum can reach 900 at most; the check is strict, so equal
    // sums fail.
    int carefulDays = 0, firstDays = 0;
    for (std::uint64_t seed = 1; seed <= 6; ++seed) {
        carefulDays +=
            GameSimulator(test::ShippedContent(), Strategy::Careful, seed, 150).Play().days;
        firstDays += GameSimulator(test::ShippedContent(), Strategy::First, seed, 150).Play().days;
    }
    EXPECT_GT(carefulDays, firstDays);
}

// The cards of the small deck: option 1 costs 10 iron, option 2 costs 5 hope and leaves the
// stores as even as they stand. Each way of choosing shows in the options it taps.
TEST(SimulationTest, TheHopefulAndTheEvenPlayerChooseByTheirOwnRule) {
    Content content = test::SmallContent();
    // A little hope for 60 iron, against nothing at all.
    Content hopeForIron = test::SmallContent();
    for (auto* cards : {&hopeForIron.deck.base, &hopeForIron.deck.rich,
                        &hopeForIron.deck.childLabour, &hopeForIron.deck.extraWork}) {
        for (CardContent& card : *cards) {
            card.options[0].effects.iron = -60;
            card.options[0].effects.hope = 0.5f;
            card.options[1].effects.hope = 0;
        }
    }
    // The two decks tell the rules apart. In the small deck the hopeful player avoids losing 5
    // hope, in the other it pays 60 iron for half a point. The careful player changes from option
    // 1 to option 2 as the price in iron rises from 10 to 60, and the even player takes option 2
    // both times.
    const struct {
        const Content* content;
        Strategy strategy;
        const char* option;
    } cases[] = {{&content, Strategy::Careful, "click Option1"},
                 {&content, Strategy::Hopeful, "click Option1"},
                 {&content, Strategy::Even, "click Option2"},
                 {&hopeForIron, Strategy::Careful, "click Option2"},
                 {&hopeForIron, Strategy::Hopeful, "click Option1"},
                 {&hopeForIron, Strategy::Even, "click Option2"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(StrategyName(c.strategy));
        const Content& content = *c.content;
        GameSimulator simulator([&content](Services& s) { return BuildGameScene(content, s); },
                                c.strategy, 5, 1);
        simulator.RecordControls(true);
        simulator.Play();
        std::vector<std::string> options;
        for (const std::string& control : simulator.Controls()) {
            // Searching backwards from position 0 can only match at the very start, so this is a
            // test for the prefix; taps on other controls are left out.
            if (control.rfind("click Option", 0) == 0) options.push_back(control);
        }
        // With a limit of one day a single option is expected. Comparing the whole list also fails
        // on a second tap or on none.
        EXPECT_EQ(options, std::vector<std::string>{c.option});
    }
}

// The taps are joined into one text and searched for parts of it. "click UpgradeButtons" therefore
// accepts any of those buttons, while "click LawButtons[1]" asks for that very one.
TEST(SimulationTest, ThePlayerOfEverySystemBuildsPassesAndUpgradesAndTheAshorePlayerSailsNot) {
    GameSimulator everything(test::ShippedContent(), Strategy::Everything, 3, 300);
    everything.RecordControls(true);
    everything.Play();
    std::string all;
    for (const std::string& control : everything.Controls()) all += control + "\n";
    for (const char* used :
         {"click İnşaEtButtons[0]", "click İnşaEtButtons[1]", "click LawButtons[0]",
          "click LawButtons[1]", "click UpgradeButtons", "click SendButtons", "slide slider"}) {
        EXPECT_NE(all.find(used), std::string::npos) << used;
    }

    GameSimulator ashore(test::ShippedContent(), Strategy::Careful, 3, 300);
    // Has to be said before Play, which runs the game to its end in one call.
    ashore.SendNoShips();
    ashore.RecordControls(true);
    ashore.Play();
    all.clear();
    for (const std::string& control : ashore.Controls()) all += control + "\n";
    EXPECT_EQ(all.find("click SendButtons"), std::string::npos);
    EXPECT_NE(all.find("slide slider"), std::string::npos) << "it runs the colony all the same";
}

// What the command line prints is what the games gave.
TEST(SimulationTest, TheCommandLinePrintsOneRowPerGame) {
    // Runs the built program through the shell. Its error output is merged into the normal output,
    // so the error text can be compared the same way; status receives what pclose gives, 0 for a
    // clean exit.
    const auto run = [](const std::string& arguments, int& status) {
        const std::string command = std::string(HOPE_EXECUTABLE) + " --content " +
                                    HOPE_SOURCE_CONTENT_DIR + " " + arguments + " 2>&1";
        std::FILE* pipe = popen(command.c_str(), "r");
        std::string output;
        char buffer[4096];
        for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
            output.append(buffer, n);
        status = pclose(pipe);
        return output;
    };
    int status = -1;
    SimulationOptions options;
    options.games = 2;
    options.strategy = Strategy::Second;
    options.seed = 5;
    options.days = 50;
    // The same four settings go in once as flags and once as options, so a flag read wrongly shows
    // as other rows. As error output is merged in, one stray warning would fail this too.
    EXPECT_EQ(run("--simulate 2 --strategy second --seed 5 --days 50", status), Simulate(options));
    EXPECT_EQ(status, 0);
    // The message lists the strategies by name and in order, so a new strategy needs this text
    // extended.
    EXPECT_EQ(run("--simulate 2 --strategy bold", status),
              "hope-colony: there is no strategy \"bold\" (first, second, random, careful, "
              "everything, hopeful, even, harbour)\n");
    EXPECT_NE(status, 0);
}

}  // namespace
}  // namespace hope
