/*
 * Runs scripts of clicks, waits, drags and dumps, and checks the frames they play, the state they
 * leave and the errors they report. Most tests drive a ScriptRunner in this process on a small
 * counter scene, whose label changes half a second after a click, so that waiting has a visible
 * effect. The headless tests start the built executable instead, passing scripts in and reading
 * JSON dumps, exit codes and error output back through a temporary folder. In both, a run that
 * succeeds gives 0 and one stopped by an error gives 2.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/Engine.h"
#include "platform/MemorySaveStore.h"
#include "platform/PushButton.h"
#include "platform/ScriptRunner.h"
#include "platform/TextLabel.h"
#include "platform/ValueSlider.h"
#include "support/MainDeckOnly.h"

namespace hope {
namespace {

// A scene with a counter: its button starts a routine that shows the count after 0.5 s.
struct CounterComponent : SceneComponent {
    // Not owned: it points to the text component on the same object. The builder sets it before
    // any click, and ShowLater writes through it.
    TextLabel* label = nullptr;
    int count = 0;
    // Reads the count after the wait, not when the button was clicked: two clicks within half a
    // second both end up showing "count 2".
    Routine ShowLater() {
        co_await WaitForSeconds(0.5);
        label->SetText("count " + std::to_string(count));
    }
    void Bump() {
        ++count;
        StartRoutine(ShowLater());
    }
};

// The order of creation shows in the dumps: CountText is made first, and a test expects it at
// index 1 of the object list.
std::unique_ptr<Scene> BuildCounterScene(Services& services) {
    auto scene = std::make_unique<Scene>("Counter", services);
    SceneObject& label = scene->CreateObject("CountText");
    auto& text = label.AddComponent<TextLabel>("count 0");
    auto& counter = label.AddComponent<CounterComponent>();
    counter.label = &text;
    SceneObject& button = scene->CreateObject("BumpButton");
    button.AddComponent<PushButton>().AddListener([&counter] { counter.Bump(); });
    // Exists but is inactive, for the error case where a click must treat it as if there were no
    // such object.
    SceneObject& hidden = scene->CreateObject("HiddenButton");
    hidden.AddComponent<PushButton>();
    hidden.SetActive(false);
    // Runs from 0 to 5 in whole steps, so a script's 3.6 settles on 4.
    scene->CreateObject("Workers").AddComponent<ValueSlider>(0.0f, 5.0f, 0.0f, true);
    return scene;
}

struct ScriptRunnerTest : ::testing::Test {
    // The order of these members matters: the engine is built on the store and the runner on the
    // engine, and they are destroyed in reverse.
    MemorySaveStore store;
    Engine engine{store};
    ScriptRunner runner{engine};
    std::filesystem::path dir;

    // The scene has to be registered before it can be loaded by name. The folder's name holds the
    // process id and the test's name, so tests running side by side do not share files.
    void SetUp() override {
        engine.log().SetEcho(false);
        engine.loader().Register("Counter", BuildCounterScene);
        engine.LoadScene("Counter");
        dir = std::filesystem::temp_directory_path() /
              ("hope-script-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    // An object without controls gives an empty JSON object, and an unknown name gives null.
    // Looking up a field in either yields null, so a missing object fails the comparison instead
    // of throwing.
    nlohmann::json Controls(const nlohmann::json& dump, const std::string& name) {
        for (const auto& o : dump["objects"]) {
            if (o["name"] == name) return o.value("controls", nlohmann::json::object());
        }
        return {};
    }
};

TEST_F(ScriptRunnerTest, ClickWaitAndDumpShowTheChange) {
    const auto before = (dir / "before.json").string();
    const auto after = (dir / "after.json").string();
    // The first dump is written before the click and shows "count 0". The click and the 30 frames
    // of the wait then carry the routine past its 0.5 s, so the second shows "count 1". The text
    // after # is ignored.
    const std::string script = "dump " + before + "\nclick BumpButton  # a tap\nwait 0.5\n" +
                               "slide Workers 3.6\ndump " + after + "\n";
    ASSERT_EQ(runner.RunText(script, "counter.txt"), 0) << runner.LastError();
    std::ifstream b(before), a(after);
    const auto beforeJson = nlohmann::json::parse(b);
    const auto afterJson = nlohmann::json::parse(a);
    EXPECT_EQ(Controls(beforeJson, "CountText")["text"], "count 0");
    EXPECT_EQ(Controls(afterJson, "CountText")["text"], "count 1");
    EXPECT_EQ(Controls(afterJson, "Workers")["value"], 4.0);
    EXPECT_EQ(Controls(afterJson, "Workers")["max"], 5.0);
    EXPECT_EQ(afterJson["objects"][1]["path"], "Root/CountText");
}

TEST_F(ScriptRunnerTest, TimeAdvancesAtSixtyFramesPerSecond) {
    ASSERT_EQ(runner.RunText("wait 1\nframes 3\nclick BumpButton\n", "t.txt"), 0);
    // One second is 60 frames, "frames 3" adds 3 and the click plays one of its own: 64 in all.
    EXPECT_EQ(engine.FrameCount(), 60u + 3u + 1u);
}

TEST_F(ScriptRunnerTest, ErrorsNameTheLineAndStopTheRun) {
    struct Case {
        const char* script;
        const char* error;
    };
    const Case cases[] = {
        {"frames 1\njump high\nframes 1\n", "s.txt:2: error: unknown command \"jump\""},
        {"click Nobody\n",
         "s.txt:1: error: no object named \"Nobody\" is active in scene \"Counter\""},
        {"click HiddenButton\n",
         "s.txt:1: error: no object named \"HiddenButton\" is active in scene \"Counter\""},
        {"# comment\n\nclick CountText\n", "s.txt:3: error: \"CountText\" is not clickable"},
        {"wait soon\n",
         "s.txt:1: error: wait needs a number of seconds from 0 to 3600, not \"soon\""},
        {"wait -1\n", "s.txt:1: error: wait needs a number of seconds from 0 to 3600, not \"-1\""},
        {"wait 1e300\n",
         "s.txt:1: error: wait needs a number of seconds from 0 to 3600, not \"1e300\""},
        {"wait 1e13\n",
         "s.txt:1: error: wait needs a number of seconds from 0 to 3600, not \"1e13\""},
        {"frames 9.2e18\n",
         "s.txt:1: error: frames needs a whole number from 0 to 216000, not \"9.2e18\""},
        {"frames 1e18\n",
         "s.txt:1: error: frames needs a whole number from 0 to 216000, not \"1e18\""},
        {"frames 2.5\n",
         "s.txt:1: error: frames needs a whole number from 0 to 216000, not \"2.5\""},
        {"frames nan\n",
         "s.txt:1: error: frames needs a whole number from 0 to 216000, not \"nan\""},
        {"slide Workers 1e300\n",
         "s.txt:1: error: slide takes a value from -1000000 to 1000000, not \"1e300\""},
        {"tap CountText\n", "s.txt:1: error: \"CountText\" is not clickable"},
        {"tap BumpButton\n",
         "s.txt:1: error: tap needs the window front end's hit test, which this run does not have"},
        {"click \x1b[2JRed\n",
         "s.txt:1: error: no object named \"\\x1b[2JRed\" is active in scene \"Counter\""},
        // Bytes that are no UTF-8, and the marks that turn text around on screen, are
        // written out; Turkish letters stay as they are.
        {"click Kap\xff\xc3\n",
         "s.txt:1: error: no object named \"Kap\\xff\\xc3\" is active in scene \"Counter\""},
        {"click \xc4\xb1\xe2\x80\xae"
         "exe.txt\xe2\x81\xa6\xc2\x85\n",
         "s.txt:1: error: no object named \"\xc4\xb1\\u202eexe.txt\\u2066\\u0085\" is active in "
         "scene \"Counter\""},
        {"key ENTER\n", "s.txt:1: error: unknown key \"ENTER\" (SPACE, Q, W or ESCAPE)"},
        {"slide Workers\n", "s.txt:1: error: slide needs the name of a slider and a value"},
        {"screenshot x.png\n",
         "s.txt:1: error: screenshots need the window front end, which this run does not have"},
        {"swipe BumpButton 10\n",
         "s.txt:1: error: swipe needs the name of an object and how far to move, across and "
         "down"},
        {"drag BumpButton -2000 0\n",
         "s.txt:1: error: drag moves at most 1080 across and 1920 down, not \"-2000 0\""},
        {"drag BumpButton 300 0\n",
         "s.txt:1: error: drag needs the window front end's finger, which this run does not "
         "have"},
        {"release\n", "s.txt:1: error: release needs a finger down: drag first"},
    };
    for (const Case& c : cases) {
        // The engine is shared by the cases, so its count is compared with the one before the run.
        // The first case plays one frame before its bad second line; its third line would make it
        // two.
        const auto frames = engine.FrameCount();
        EXPECT_EQ(runner.RunText(c.script, "s.txt"), 2) << c.script;
        EXPECT_EQ(runner.LastError(), c.error);
        EXPECT_LE(engine.FrameCount() - frames, 1u) << "the run goes no further than the error";
    }
}

TEST_F(ScriptRunnerTest, AByteOrderMarkIsSkippedAndAFolderIsNoScript) {
    // Left in place, the mark would become part of the first word and "wait" would not be
    // recognised. The wait plays 30 frames and the click one, which makes 31.
    ASSERT_EQ(runner.RunText("\xEF\xBB\xBFwait 0.5\nclick BumpButton\n", "bom.txt"), 0)
        << runner.LastError();
    EXPECT_EQ(engine.FrameCount(), 31u);
    EXPECT_EQ(runner.RunFile(dir.string()), 2);
    EXPECT_EQ(runner.LastError(), dir.string() + ": error: this is a folder, not a script");
    EXPECT_EQ(runner.RunFile(""), 2);
    EXPECT_EQ(runner.LastError(), ": error: no script was named");
}

TEST_F(ScriptRunnerTest, OnlyAPlainFileOfAReasonableSizeIsReadAsAScript) {
    const auto fifo = dir / "pipe";
    // Some file systems (node's, under the web build's tests) make no real pipe.
    const bool pipes = ::mkfifo(fifo.c_str(), 0600) == 0 && std::filesystem::is_fifo(fifo);
    const auto large = dir / "large.txt";
    { std::ofstream out(large); }
    // Sets the length without writing the content, once the stream above has closed. One byte over
    // the limit of 1048576 gives the 1048577 in the expected message.
    std::filesystem::resize_file(large, ScriptRunner::kLargestScript + 1);
    // The error is kept without its path, which is put in front when the two are compared.
    const struct {
        std::string path;
        std::string error;
    } cases[] = {
        {(dir / "missing.txt").string(), "error: there is no such file"},
        {"/dev/zero",
         "error: this is not a plain file (a device or a pipe); a script is a text file"},
        {fifo.string(),
         "error: this is not a plain file (a device or a pipe); a script is a text file"},
        {large.string(),
         "error: the script is 1048577 bytes, more than the 1048576 a script "
         "may have"},
    };
    for (const auto& c : cases) {
        if (c.path == fifo.string() && !pipes) continue;  // no pipes where the tests run
        if (c.path == "/dev/zero" && !std::filesystem::exists(c.path)) continue;
        SCOPED_TRACE(c.path);
        // A pipe nobody writes to would hold the run here for ever if it were opened.
        EXPECT_EQ(runner.RunFile(c.path), 2);
        EXPECT_EQ(runner.LastError(), c.path + ": " + c.error);
    }
    EXPECT_EQ(engine.FrameCount(), 0u) << "no line of any of them ran";
}

TEST(HeadlessRunTest, TheExecutableRunsTheStartUpSceneFromAScript) {
    const auto dir =
        std::filesystem::temp_directory_path() / ("hope-headless-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const auto dump = dir / "loading.json";
    {
        // The inner block closes the stream, so the whole script is on disk before the executable
        // reads it.
        std::ofstream script(dir / "run.txt");
        script << "frames 1\ndump " << dump.string() << "\nquit\n";
    }
    const std::string command =
        std::string(HOPE_EXECUTABLE) + " --headless --scene Loading --lang Turkish --save " +
        (dir / "save.db").string() + " --script " + (dir / "run.txt").string() + " 2>/dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
    std::ifstream in(dump);
    const auto json = nlohmann::json::parse(in);
    bool shown = false;
    for (const auto& o : json["objects"]) {
        if (o["name"] == "LoadingText") {
            shown = o["activeInHierarchy"] == true && o["controls"]["text"] == "Yükleniyor…";
        }
    }
    EXPECT_TRUE(shown) << "the loading panel shows its text in the chosen language";

    const std::string bad = std::string(HOPE_EXECUTABLE) + " --headless --scene Loading --save " +
                            (dir / "save.db").string() + " --script " +
                            (dir / "missing.txt").string() + " 2>/dev/null";
    // std::system returns a wait status, not the exit code itself, so the code has to be extracted
    // before it is compared with 2.
    EXPECT_EQ(WEXITSTATUS(std::system(bad.c_str())), 2);
    std::filesystem::remove_all(dir);
}

// The game scene from the real content, in a script that holds a drag of the card and then
// lets it go past the threshold.
TEST(HeadlessRunTest, AScriptsDragHoldsTheCardWhereTheFingerIsAndItsReleaseAnswers) {
    const auto dir =
        std::filesystem::temp_directory_path() / ("hope-drag-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    // The seed's first card, whose marks the script closes the explanations of, comes from
    // cards.yaml's deck whatever the card files add.
    test::LinkTheShippedContentWithOnlyTheMainDeck(HOPE_SOURCE_CONTENT_DIR, dir / "content");
    // Writes the script, plays it in a new process and returns the exit code. The temporary stream
    // closes at the end of its statement, so the file is complete before the process starts. The
    // save is removed afterwards so that the next run begins a new game from the same seed. Error
    // output replaces that of the run before.
    const auto run = [&dir](const std::string& lines) {
        std::ofstream(dir / "run.txt") << lines;
        const std::string command =
            std::string(HOPE_EXECUTABLE) +
            " --headless --scene Game --seed 7 --lang English --content " +
            (dir / "content").string() + " --save " + (dir / "save.db").string() + " --script " +
            (dir / "run.txt").string() + " 2>" + (dir / "errors.txt").string();
        const int status = std::system(command.c_str());
        std::filesystem::remove(dir / "save.db");
        return WEXITSTATUS(status);
    };
    // Keeps only the objects active in the hierarchy, so a count of 0 means absent or hidden. When
    // a name occurs more than once, the last one stays.
    const auto load = [&dir](const char* file) {
        std::ifstream in(dir / file);
        const auto dump = nlohmann::json::parse(in);
        std::map<std::string, nlohmann::json> byName;
        for (const auto& o : dump["objects"]) {
            if (o["activeInHierarchy"] == true) byName[o["name"]] = o;
        }
        return byName;
    };
    const std::string held = (dir / "held.json").string();
    const std::string after = (dir / "after.json").string();
    // The first dump is taken with the finger still down, 400 to the right of where it began, and
    // the second after the release. This is how the test tells a card being held from a card
    // answered.
    ASSERT_EQ(run("wait 1\ntap ExplanationClose[6]\nwait 0.5\ndrag SelectionPool 400 0\n"
                  "wait 0.5\ndump " +
                  held + "\nrelease\nwait 0.2\ndump " + after + "\n"),
              0);
    auto shown = load("held.json");
    std::string card;
    for (const auto& [name, o] : shown) {
        // rfind from position 0 matches only at the start of the name, so this is a test for the
        // prefix.
        if (name.rfind("Card_", 0) == 0) card = name;
    }
    ASSERT_FALSE(card.empty());
    EXPECT_NEAR(shown[card]["rect"][0].get<float>(),
                shown["SelectionPool"]["rect"][0].get<float>() + 400.0f, 1.0f)
        << "the card is where the finger is";
    EXPECT_EQ(shown.count("Option2Light"), 1u) << "the second option lit";
    EXPECT_EQ(shown.count("Option1Light"), 0u);
    EXPECT_EQ(shown["TimeText"]["controls"]["text"], "0");
    auto answered = load("after.json");
    // The first card is drawn from the seed; its second option may cost more than the new
    // colony holds, and then the answer is the notice.
    EXPECT_TRUE(answered["TimeText"]["controls"]["text"] == "1" ||
                answered.count("NotEnoughSourceText") == 1);

    EXPECT_EQ(run("wait 1\ntap ExplanationClose[6]\ndrag SelectionPool 10 0\ntap Option1\n"), 2);
    std::ifstream errors(dir / "errors.txt");
    const std::string said((std::istreambuf_iterator<char>(errors)), {});
    EXPECT_NE(said.find("run.txt:4: error: a finger is still down from line 3: release it first"),
              std::string::npos)
        << said;
    std::filesystem::remove_all(dir);
}

// The page plays waits frame by frame and needs the same count the runner would play.
TEST(ScriptRunnerPauseTest, WaitsAndFramesCountAsTheRunnerPlaysThem) {
    // Expects the number of frames for a valid wait or frames line, and -1 for other commands,
    // missing values and bad numbers. 1.5 seconds are 90 frames, and 0.01 seconds, 0.6 of a frame,
    // count as 1. A tab separates as well as a space, but "framesx" is not taken for "frames".
    const std::pair<const char*, long> cases[] = {
        {"wait 1.5", 90},   {"wait 0", 0},         {"wait 0.01", 1}, {"frames 3", 3},
        {"frames\t12", 12}, {"frames 1.5", -1},    {"wait -1", -1},  {"wait", -1},
        {"wait soon", -1},  {"click Option1", -1}, {"framesx 3", -1}};
    for (const auto& [line, frames] : cases) {
        EXPECT_EQ(ScriptRunner::PauseFrames(line), frames) << line;
    }
}

}  // namespace
}  // namespace hope
