#include "platform/LaunchOptions.h"

#include <charconv>
#include <cstdlib>
#include <system_error>

namespace hope {

namespace {

bool TakeValue(int argc, const char* const* argv, int& i, std::string& value, std::string& error) {
    const std::string option = argv[i];
    if (i + 1 >= argc) {
        error = option + " needs a value";
        return false;
    }
    value = argv[++i];
    // An empty value would quietly mean the default: the default save, the game's content.
    if (value.empty()) {
        error = option + " needs a value, not an empty one";
        return false;
    }
    return true;
}

// A file the game writes or reads must not be a folder; the folder is not made or read.
bool NotAFolder(const std::string& option, const std::string& value, std::string& error) {
    std::error_code ec;
    if (std::filesystem::is_directory(value, ec)) {
        error = option + " needs a file, and \"" + value + "\" is a folder";
        return false;
    }
    return true;
}

bool WholeNumber(const std::string& option, const std::string& value, int least, int& out,
                 std::string& error) {
    int number = 0;
    auto [ptr, ec] = std::from_chars(value.data(), value.data() + value.size(), number);
    if (ec != std::errc() || ptr != value.data() + value.size() || number < least) {
        error = option + " needs a whole number of at least " + std::to_string(least) + ", not \"" +
                value + "\"";
        return false;
    }
    out = number;
    return true;
}

}  // namespace

bool LaunchOptions::Parse(int argc, const char* const* argv, LaunchOptions& out,
                          std::string& error) {
    out = LaunchOptions{};
    bool strategyGiven = false;
    bool daysGiven = false;
    bool dailyGiven = false;
    bool noShipsGiven = false;
    bool jobsGiven = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        std::string value;
        if (arg == "--help" || arg == "-h") {
            out.help = true;
        } else if (arg == "--version") {
            out.version = true;
        } else if (arg == "--headless") {
            out.headless = true;
        } else if (arg == "--check-content") {
            out.checkContent = true;
            // An optional folder to check instead of the installed content.
            if (i + 1 < argc && argv[i + 1][0] != '-') {
                if (!TakeValue(argc, argv, i, value, error)) return false;
                out.contentDir = value;
            }
        } else if (arg == "--scene") {
            if (!TakeValue(argc, argv, i, out.scene, error)) return false;
        } else if (arg == "--script") {
            if (!TakeValue(argc, argv, i, out.script, error)) return false;
            if (!NotAFolder(arg, out.script, error)) return false;
        } else if (arg == "--screenshot") {
            if (!TakeValue(argc, argv, i, out.screenshot, error)) return false;
            if (!NotAFolder(arg, out.screenshot, error)) return false;
        } else if (arg == "--content") {
            if (!TakeValue(argc, argv, i, value, error)) return false;
            std::error_code ec;
            if (!std::filesystem::is_directory(value, ec)) {
                error = "--content needs a folder, and \"" + value + "\" is none";
                return false;
            }
            out.contentDir = value;
        } else if (arg == "--save") {
            if (!TakeValue(argc, argv, i, value, error)) return false;
            if (!NotAFolder(arg, value, error)) return false;
            out.savePath = value;
        } else if (arg == "--seed") {
            if (!TakeValue(argc, argv, i, value, error)) return false;
            std::uint64_t seed = 0;
            auto [ptr, ec] = std::from_chars(value.data(), value.data() + value.size(), seed);
            if (ec != std::errc() || ptr != value.data() + value.size()) {
                error = "--seed needs a whole number that is not negative, not \"" + value + "\"";
                return false;
            }
            out.seed = seed;
        } else if (arg == "--simulate") {
            if (!TakeValue(argc, argv, i, value, error)) return false;
            if (!WholeNumber(arg, value, 1, out.simulateGames, error)) return false;
        } else if (arg == "--strategy") {
            if (!TakeValue(argc, argv, i, out.strategy, error)) return false;
            strategyGiven = true;
        } else if (arg == "--days") {
            if (!TakeValue(argc, argv, i, value, error)) return false;
            if (!WholeNumber(arg, value, 1, out.days, error)) return false;
            daysGiven = true;
        } else if (arg == "--jobs") {
            if (!TakeValue(argc, argv, i, value, error)) return false;
            if (!WholeNumber(arg, value, 1, out.jobs, error)) return false;
            jobsGiven = true;
        } else if (arg == "--no-ships") {
            out.noShips = true;
            noShipsGiven = true;
        } else if (arg == "--daily") {
            if (!TakeValue(argc, argv, i, value, error)) return false;
            out.dailyPath = value;
            dailyGiven = true;
        } else if (arg == "--lang") {
            if (!TakeValue(argc, argv, i, out.language, error)) return false;
            if (out.language != "Turkish" && out.language != "English") {
                error = "--lang takes Turkish or English, not \"" + out.language + "\"";
                return false;
            }
        } else {
            error = "unknown option \"" + arg + "\" (see --help)";
            return false;
        }
    }
    if ((strategyGiven || daysGiven || dailyGiven || jobsGiven || noShipsGiven) &&
        out.simulateGames == 0) {
        error = std::string(strategyGiven ? "--strategy"
                            : daysGiven   ? "--days"
                            : dailyGiven  ? "--daily"
                            : jobsGiven   ? "--jobs"
                                          : "--no-ships") +
                " runs only with --simulate";
        return false;
    }
    if (!out.script.empty() && !out.headless) {
        error = "--script runs only with --headless";
        return false;
    }
    return true;
}

std::string LaunchOptions::Usage() {
    return R"(Usage: hope-colony [options]

Hope Colony: govern a small settlement on a frozen coast, one day and one card at a time.

Options:
  --headless           run without a window (with --script)
  --scene NAME         start in a scene: Loading (the default), MainMenu, Game or Style
  --script FILE        with --headless: run the script's lines, then end
  --screenshot FILE    draw the first frame into a PNG file and end (works without a display)
  --seed N             seed the random numbers, for a game that plays the same each time
  --content DIR        read the game's content from another folder
  --save PATH          keep the saved game in this file
  --lang Turkish|English
                       play in this language (stored as the language choice)
  --simulate N         play N whole games at full speed without a window, with the
                       seeds from --seed (else 1) on, and print one line per game in
                       the order of the seeds: seed,strategy,days,end
  --strategy NAME      with --simulate: how the games are played: first, second,
                       random, careful, everything, hopeful or even (the default is
                       first)
  --no-ships           with --simulate: the player sends no ship
  --days D             with --simulate: play each game up to day D (300)
  --jobs J             with --simulate: play J games at once (one per processor); the
                       lines are the same for any J
  --daily FILE         with --simulate: also write every game's stocks, hope, balance and
                       adults at the end of each day into FILE, one CSV row a day
  --check-content [DIR]
                       check every content file (of DIR, else the game's) and every
                       screen against the phone rules, report each error, and end:
                       status 0 when there is none
  --help               show this text
  --version            show the version

The saved game lives in $XDG_DATA_HOME/hope-colony/save.db, or in
~/.local/share/hope-colony/save.db when XDG_DATA_HOME is not set.
)";
}

std::filesystem::path DefaultSavePath() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    std::filesystem::path base;
    if (xdg != nullptr && xdg[0] == '/') {
        base = xdg;
    } else {
        const char* home = std::getenv("HOME");
        base = std::filesystem::path(home != nullptr ? home : ".") / ".local" / "share";
    }
    return base / "hope-colony" / "save.db";
}

}  // namespace hope
