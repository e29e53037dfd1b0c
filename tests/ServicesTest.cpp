/*
 * Checks the small services around the game without opening a window: repeatable random numbers,
 * the captured log, the choice of language and web addresses, and the command line. Most checks
 * feed a table of inputs to one function and compare its answer, for refused options down to the
 * wording of the error. The save path test sets environment variables, which the whole process
 * shares, so it must not run beside other threads that read them.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "platform/Device.h"
#include "platform/LaunchOptions.h"
#include "platform/Log.h"
#include "platform/RandomSource.h"

namespace hope {
namespace {

TEST(RandomSourceTest, ASeedGivesTheSameSequenceAndRangesExcludeTheTop) {
    // Two sources with one seed are drawn from in step. Every draw of one must be matched by the
    // same draw of the other, or the sequences drift apart.
    RandomSource a(42), b(42);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        const int x = a.Range(3, 7);
        EXPECT_EQ(x, b.Range(3, 7));
        seen.insert(x);
    }
    // The top, 7, must never come up and the other four must. In 2000 draws the chance of missing
    // one of them is negligible, and the seed is fixed, so the result does not vary between runs.
    EXPECT_EQ(seen, (std::set<int>{3, 4, 5, 6}));
    EXPECT_EQ(a.Range(5, 5), 5) << "an empty range gives its minimum";
}

TEST(LogTest, CapturesMessagesAndWarningsApart) {
    Log log;
    log.SetEcho(false);
    // Capture is turned on before the first line is logged, because the checks read the captured
    // lines.
    log.SetCapture(true);
    log.Message("Normal kaynak tüketimi");
    log.Warning("Image component bulunamadı: Hair");
    // An ASSERT, since the lines below index into the list and must not run when it is shorter.
    ASSERT_EQ(log.Captured().size(), 2u);
    EXPECT_FALSE(log.Captured()[0].warning);
    EXPECT_TRUE(log.Captured()[1].warning);
    EXPECT_TRUE(log.Contains("Normal kaynak tüketimi"));
}

TEST(DeviceTest, LanguageOfTheLocaleAndSafeAddresses) {
    struct Case {
        const char* locale;
        const char* language;
    };
    for (const Case c :
         {Case{"tr_TR.UTF-8", "Turkish"}, Case{"tr", "Turkish"}, Case{"en_GB.UTF-8", "English"},
          Case{"C", "English"}, Case{"trx_XX", "English"}}) {
        // The whole language part counts, not its first letters: trx_XX begins with tr and is
        // still English, as is any other locale tried here.
        EXPECT_EQ(Device::LanguageOfLocale(c.locale), c.language) << c.locale;
    }
    EXPECT_TRUE(Device::IsWebAddress("https://www.youtube.com/@hopecolony"));
    EXPECT_FALSE(Device::IsWebAddress("file:///etc/passwd"));
    EXPECT_FALSE(Device::IsWebAddress("https://a b"));
    EXPECT_FALSE(Device::IsWebAddress("--help"));
    for (const std::string& odd : {std::string("http://hopecolony.example"),
                                   std::string("https://"), std::string("https://a\0b", 11),
                                   std::string("https://a\x7f"), std::string("https://a\vb")}) {
        EXPECT_FALSE(Device::IsWebAddress(odd)) << odd;
    }
    Device device;
    device.SetHeadless(true);
    EXPECT_FALSE(device.OpenURL("javascript:alert(1)"));
    EXPECT_TRUE(device.OpenURL("https://discord.gg/hope"));
    // One entry only: the refused address is not recorded as opened.
    EXPECT_EQ(device.OpenedAddresses(), std::vector<std::string>{"https://discord.gg/hope"});
}

TEST(LaunchOptionsTest, ParsesTheOptionsAndRefusesNonsense) {
    const char* good[] = {"hope-colony", "--headless", "--scene", "Game",
                          "--script",    "s.txt",      "--seed",  "7",
                          "--lang",      "Turkish",    "--save",  "/tmp/x.db"};
    LaunchOptions options;
    std::string error;
    // The count covers the program's name at index 0. It is written by hand and must follow the
    // array when an option is added.
    ASSERT_TRUE(LaunchOptions::Parse(12, good, options, error)) << error;
    EXPECT_TRUE(options.headless);
    EXPECT_EQ(options.scene, "Game");
    // The seed may be absent, so it is reached through a dereference; the check on Parse above
    // comes first.
    EXPECT_EQ(*options.seed, 7u);
    EXPECT_EQ(options.language, "Turkish");
    EXPECT_EQ(options.savePath, "/tmp/x.db");

    struct Case {
        std::vector<const char*> args;
        const char* error;
    };
    // The whole message is compared, as it is what the user reads. The folder and file cases use
    // paths that exist on a usual Linux system: /tmp and / are folders, /etc/passwd is a file.
    const Case bad[] = {
        {{"hope-colony", "--seed", "-1"},
         "--seed needs a whole number that is not negative, not \"-1\""},
        {{"hope-colony", "--lang", "French"}, "--lang takes Turkish or English, not \"French\""},
        {{"hope-colony", "--scene"}, "--scene needs a value"},
        {{"hope-colony", "--script", "s.txt"}, "--script runs only with --headless"},
        {{"hope-colony", "--fly"}, "unknown option \"--fly\" (see --help)"},
        {{"hope-colony", "--save", ""}, "--save needs a value, not an empty one"},
        {{"hope-colony", "--save", "/tmp"}, "--save needs a file, and \"/tmp\" is a folder"},
        {{"hope-colony", "--headless", "--script", "/tmp"},
         "--script needs a file, and \"/tmp\" is a folder"},
        {{"hope-colony", "--headless", "--script", ""}, "--script needs a value, not an empty one"},
        {{"hope-colony", "--screenshot", "/"}, "--screenshot needs a file, and \"/\" is a folder"},
        {{"hope-colony", "--content", ""}, "--content needs a value, not an empty one"},
        {{"hope-colony", "--content", "/etc/passwd"},
         "--content needs a folder, and \"/etc/passwd\" is none"},
        {{"hope-colony", "--check-content", ""}, "--check-content needs a value, not an empty one"},
    };
    for (const Case& c : bad) {
        EXPECT_FALSE(
            LaunchOptions::Parse(static_cast<int>(c.args.size()), c.args.data(), options, error));
        // The same error string serves every case, so each failed Parse must replace the text of
        // the one before.
        EXPECT_EQ(error, c.error);
    }
}

TEST(LaunchOptionsTest, SimulatedGamesTakeACountAStrategyAndALastDay) {
    const char* good[] = {"hope-colony", "--simulate", "5", "--strategy", "careful", "--days",
                          "40",          "--seed",     "3", "--jobs",     "4",       "--no-ships"};
    LaunchOptions options;
    std::string error;
    ASSERT_TRUE(LaunchOptions::Parse(12, good, options, error)) << error;
    EXPECT_TRUE(options.noShips);
    EXPECT_EQ(options.simulateGames, 5);
    EXPECT_EQ(options.strategy, "careful");
    EXPECT_EQ(options.days, 40);
    EXPECT_EQ(*options.seed, 3u);
    EXPECT_EQ(options.jobs, 4);
    const char* plain[] = {"hope-colony", "--simulate", "2"};
    // Parsed into the options already filled above. Days going from 40 back to 300 and noShips
    // back to false shows that Parse starts from the defaults and keeps nothing of an earlier
    // call.
    ASSERT_TRUE(LaunchOptions::Parse(3, plain, options, error)) << error;
    EXPECT_EQ(options.strategy, "first");
    EXPECT_EQ(options.days, 300);
    EXPECT_EQ(options.jobs, 0) << "one game per processor";
    EXPECT_FALSE(options.noShips);

    struct Case {
        std::vector<const char*> args;
        const char* error;
    };
    // Two kinds of refusal: counts that are zero or not numbers, and options that mean nothing
    // unless games are simulated, even when their own value is good.
    const Case bad[] = {
        {{"hope-colony", "--simulate", "0"},
         "--simulate needs a whole number of at least 1, not \"0\""},
        {{"hope-colony", "--simulate", "3", "--days", "ten"},
         "--days needs a whole number of at least 1, not \"ten\""},
        {{"hope-colony", "--strategy", "careful"}, "--strategy runs only with --simulate"},
        {{"hope-colony", "--days", "30"}, "--days runs only with --simulate"},
        {{"hope-colony", "--simulate", "3", "--jobs", "0"},
         "--jobs needs a whole number of at least 1, not \"0\""},
        {{"hope-colony", "--jobs", "2"}, "--jobs runs only with --simulate"},
        {{"hope-colony", "--no-ships"}, "--no-ships runs only with --simulate"},
    };
    for (const Case& c : bad) {
        EXPECT_FALSE(
            LaunchOptions::Parse(static_cast<int>(c.args.size()), c.args.data(), options, error));
        EXPECT_EQ(error, c.error);
    }
}

TEST(LaunchOptionsTest, TheSaveLivesUnderTheUsersDataDirectory) {
    const char* oldXdg = std::getenv("XDG_DATA_HOME");
    // The value is copied because the setenv calls below may invalidate the pointer. The pointer
    // itself is still used to tell unset from empty.
    const std::string keep = oldXdg ? oldXdg : "";
    setenv("XDG_DATA_HOME", "/data/me", 1);
    EXPECT_EQ(DefaultSavePath(), "/data/me/hope-colony/save.db");
    // A relative path in this variable is ignored, as the XDG rules ask, and the path falls back
    // to .local/share under HOME.
    setenv("XDG_DATA_HOME", "relative/ignored", 1);
    setenv("HOME", "/home/me", 1);
    EXPECT_EQ(DefaultSavePath(), "/home/me/.local/share/hope-colony/save.db");
    // Put back as it was for the tests that follow. A variable that was not set is removed, since
    // an empty one is not the same thing.
    if (oldXdg)
        setenv("XDG_DATA_HOME", keep.c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");
}

}  // namespace
}  // namespace hope
