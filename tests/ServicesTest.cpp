#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/Device.h"
#include "platform/LaunchOptions.h"
#include "platform/Log.h"
#include "platform/LogFile.h"
#include "platform/RandomSource.h"
#include "support/FreshDir.h"
#include "support/Slurp.h"

namespace hope {
namespace {

TEST(RandomSourceTest, ASeedGivesTheSameSequenceAndRangesExcludeTheTop) {
    RandomSource a(42), b(42);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        const int x = a.Range(3, 7);
        EXPECT_EQ(x, b.Range(3, 7));
        seen.insert(x);
    }
    EXPECT_EQ(seen, (std::set<int>{3, 4, 5, 6}));
    EXPECT_EQ(a.Range(5, 5), 5) << "an empty range gives its minimum";
}

TEST(LogTest, CapturesMessagesAndWarningsApart) {
    Log log;
    log.SetEcho(false);
    log.SetCapture(true);
    log.Message("Normal kaynak tüketimi");
    log.Warning("Image component bulunamadı: Hair");
    ASSERT_EQ(log.Captured().size(), 2u);
    EXPECT_FALSE(log.Captured()[0].warning);
    EXPECT_TRUE(log.Captured()[1].warning);
    EXPECT_TRUE(log.Contains("Normal kaynak tüketimi"));
}

TEST(LogTest, TheFileTakesEveryLineAndStaysSmall) {
    const auto dir = test::FreshDir("logfile");
    const auto path = dir / "state" / "hope-colony" / "log.txt";
    {
        LogFile file(path, 100);
        ASSERT_TRUE(file.Ok());
        Log log;
        log.SetEcho(false);
        log.SetSink([&file](const std::string& line) { file.Write(line); });
        log.Message("Turkish");
        log.Warning("Image component bulunamadı: Hair");
        EXPECT_EQ(test::Slurp(path), "Turkish\nwarning: Image component bulunamadı: Hair\n");
        // Far past the limit: one file before the current one is kept, no more.
        for (int i = 0; i < 40; ++i) log.Message("Normal kaynak tüketimi " + std::to_string(i));
    }
    std::uintmax_t total = 0;
    for (const auto& entry : std::filesystem::directory_iterator(path.parent_path())) {
        total += entry.file_size();
    }
    EXPECT_LE(total, 2u * 100u + 40u);
    EXPECT_NE(test::Slurp(path).find("Normal kaynak tüketimi 39\n"), std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(path.string() + ".old"));
    std::filesystem::remove_all(dir);
}

TEST(DeviceTest, TheDesktopsLanguageComesFromLanguageThenLcAllLcMessagesAndLang) {
    struct Case {
        std::map<std::string, std::string> environment;
        const char* language;
    };
    const Case cases[] = {
        {{{"LANG", "en_US.UTF-8"}, {"LANGUAGE", "tr"}}, "Turkish"},
        {{{"LANG", "tr_TR.UTF-8"}, {"LANGUAGE", "en_GB:tr"}}, "English"},
        {{{"LANGUAGE", "tr_TR:en"}, {"LC_ALL", "de_DE.UTF-8"}}, "Turkish"},
        {{{"LANGUAGE", ""}, {"LC_ALL", "tr_TR.UTF-8"}, {"LANG", "en_US"}}, "Turkish"},
        {{{"LC_MESSAGES", "tr_TR.UTF-8"}, {"LANG", "en_US"}}, "Turkish"},
        {{{"LC_ALL", "C"}, {"LC_MESSAGES", "tr_TR.UTF-8"}}, "English"},
        {{{"LANG", "tr_TR.UTF-8"}}, "Turkish"},
        {{{"LANGUAGE", ":tr"}, {"LANG", "en_US"}}, "English"},
        {{}, "English"},
    };
    for (const Case& c : cases) {
        const std::string language = Device::LanguageOfEnvironment([&c](const char* name) {
            const auto found = c.environment.find(name);
            return found == c.environment.end() ? nullptr : found->second.c_str();
        });
        std::string shown;
        for (const auto& [name, value] : c.environment) shown += name + "=" + value + " ";
        EXPECT_EQ(language, c.language) << shown;
    }
}

TEST(DeviceTest, LanguageOfTheLocaleAndSafeAddresses) {
    struct Case {
        const char* locale;
        const char* language;
    };
    for (const Case c :
         {Case{"tr_TR.UTF-8", "Turkish"}, Case{"tr", "Turkish"}, Case{"en_GB.UTF-8", "English"},
          Case{"C", "English"}, Case{"trx_XX", "English"}}) {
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
    EXPECT_EQ(device.OpenedAddresses(), std::vector<std::string>{"https://discord.gg/hope"});
}

TEST(LaunchOptionsTest, ParsesTheOptionsAndRefusesNonsense) {
    const char* good[] = {"hope-colony", "--headless", "--scene",  "Game",    "--script",
                          "s.txt",       "--seed",     "7",        "--lang",  "Turkish",
                          "--save",      "/tmp/x.db",  "--window", "1266x585"};
    LaunchOptions options;
    std::string error;
    ASSERT_TRUE(LaunchOptions::Parse(14, good, options, error)) << error;
    EXPECT_EQ(options.pictureWidth, 1266);
    EXPECT_EQ(options.pictureHeight, 585);
    EXPECT_TRUE(options.headless);
    EXPECT_EQ(options.scene, "Game");
    EXPECT_EQ(*options.seed, 7u);
    EXPECT_EQ(options.language, "Turkish");
    EXPECT_EQ(options.savePath, "/tmp/x.db");
    EXPECT_FALSE(options.testKeys) << "the keys of testing are off unless asked for";
    EXPECT_FALSE(options.verbose);

    // The same with the values joined to their options, as GNU programs take them.
    const char* joined[] = {"hope-colony",      "--headless",  "--scene=Game",
                            "--script=s.txt",   "--seed=7",    "--lang=Turkish",
                            "--save=/tmp/x.db", "--test-keys", "--verbose"};
    ASSERT_TRUE(LaunchOptions::Parse(9, joined, options, error)) << error;
    EXPECT_EQ(options.scene, "Game");
    EXPECT_EQ(options.script, "s.txt");
    EXPECT_EQ(*options.seed, 7u);
    EXPECT_EQ(options.language, "Turkish");
    EXPECT_EQ(options.savePath, "/tmp/x.db");
    EXPECT_TRUE(options.testKeys);
    EXPECT_TRUE(options.verbose);
    const char* check[] = {"hope-colony", "--check-content=/tmp"};
    ASSERT_TRUE(LaunchOptions::Parse(2, check, options, error)) << error;
    EXPECT_TRUE(options.checkContent);
    EXPECT_EQ(options.contentDir, "/tmp");

    struct Case {
        std::vector<const char*> args;
        const char* error;
    };
    const Case bad[] = {
        {{"hope-colony", "--seed", "-1"},
         "--seed needs a whole number that is not negative, not \"-1\""},
        {{"hope-colony", "--lang", "French"}, "--lang takes Turkish or English, not \"French\""},
        {{"hope-colony", "--scene"}, "--scene needs a value"},
        {{"hope-colony", "--script", "s.txt"}, "--script runs only with --headless"},
        {{"hope-colony", "--fly"}, "unknown option \"--fly\" (see --help)"},
        {{"hope-colony", "--window", "844x0"},
         "--window needs WIDTHxHEIGHT in pixels, at most 4320x7680, not \"844x0\""},
        {{"hope-colony", "--window", "9000x390"},
         "--window needs WIDTHxHEIGHT in pixels, at most 4320x7680, not \"9000x390\""},
        {{"hope-colony", "--window", "844"},
         "--window needs WIDTHxHEIGHT in pixels, at most 4320x7680, not \"844\""},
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
        {{"hope-colony", "--lang=French"}, "--lang takes Turkish or English, not \"French\""},
        {{"hope-colony", "--save="}, "--save needs a value, not an empty one"},
        {{"hope-colony", "--help=me"}, "--help takes no value, not \"me\""},
        {{"hope-colony", "--test-keys=no"}, "--test-keys takes no value, not \"no\""},
        {{"hope-colony", "--content", "/etc"},
         "--content needs the game's content folder, and \"/etc\" holds none of its files "
         "(texts.yaml, cards.yaml, conversations)"},
        {{"hope-colony", "--save", "a.db", "--save", "b.db"},
         "--save is given twice; name one file"},
        {{"hope-colony", "--headless", "--script", "a.txt", "--script", "b.txt"},
         "--script is given twice; name one file"},
    };
    for (const Case& c : bad) {
        EXPECT_FALSE(
            LaunchOptions::Parse(static_cast<int>(c.args.size()), c.args.data(), options, error));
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
    ASSERT_TRUE(LaunchOptions::Parse(3, plain, options, error)) << error;
    EXPECT_EQ(options.strategy, "first");
    EXPECT_EQ(options.days, 300);
    EXPECT_EQ(options.jobs, 0) << "one game per processor";
    EXPECT_FALSE(options.noShips);

    struct Case {
        std::vector<const char*> args;
        const char* error;
    };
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
    const std::string keep = oldXdg ? oldXdg : "";
    setenv("XDG_DATA_HOME", "/data/me", 1);
    EXPECT_EQ(DefaultSavePath(), "/data/me/hope-colony/save.db");
    setenv("XDG_DATA_HOME", "relative/ignored", 1);
    setenv("HOME", "/home/me", 1);
    EXPECT_EQ(DefaultSavePath(), "/home/me/.local/share/hope-colony/save.db");
    const char* oldState = std::getenv("XDG_STATE_HOME");
    const std::string keepState = oldState ? oldState : "";
    setenv("XDG_STATE_HOME", "/state/me", 1);
    EXPECT_EQ(DefaultLogPath(), "/state/me/hope-colony/log.txt");
    unsetenv("XDG_STATE_HOME");
    EXPECT_EQ(DefaultLogPath(), "/home/me/.local/state/hope-colony/log.txt");
    if (oldState) setenv("XDG_STATE_HOME", keepState.c_str(), 1);
    if (oldXdg)
        setenv("XDG_DATA_HOME", keep.c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");
}

}  // namespace
}  // namespace hope
