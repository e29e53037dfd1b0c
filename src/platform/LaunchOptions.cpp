/*
 * Turns the command line into a LaunchOptions, holds the help text, and works out where the save
 * and the log live by default. Parse first splits the arguments into a flat list of words, then
 * walks that list once, each branch taking its value through TakeValue, which moves the shared
 * index on. Checks of a single value happen in its branch, while rules between options wait until
 * the whole line is read, so the order of options does not matter to them. The first fault ends
 * the parse with false and a message for the player. The default paths do not depend on the parse:
 * they come from the environment alone.
 */
#include "platform/LaunchOptions.h"

#include <charconv>
#include <cstdlib>
#include <system_error>
#include <vector>

namespace hope {

namespace {

// Takes the word after the option at i and leaves i on that word, so the caller's loop steps past
// it. A leading dash is no obstacle here: with "--seed -5" the value is "-5", and it is the number
// check that turns it down.
bool TakeValue(const std::vector<std::string>& argv, int& i, std::string& value,
               std::string& error) {
    const int argc = static_cast<int>(argv.size());
    // Copied before i moves, since the message about an empty value still has to name the option.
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
    // The error_code form does not throw: a path that does not exist yet, such as a new save,
    // simply is no folder and passes.
    if (std::filesystem::is_directory(value, ec)) {
        error = option + " needs a file, and \"" + value + "\" is a folder";
        return false;
    }
    return true;
}

// A file named twice would leave the player to guess which of the two the game took.
bool Once(const std::string& option, bool given, std::string& error) {
    // Callers pass "the stored value is not empty" as given. That works because TakeValue refuses
    // empty values, and it must be asked before TakeValue overwrites the first one.
    if (!given) return true;
    error = option + " is given twice; name one file";
    return false;
}

// Whether the folder has anything of the game's content in it: one that has none is the
// wrong folder, not content with faults.
bool HoldsContent(const std::string& folder) {
    std::error_code ec;
    for (const char* part : {"texts.yaml", "cards.yaml", "conversations"}) {
        // One of the three is enough, so a folder with some files absent still gets through. A
        // part that cannot be looked at counts as absent instead of throwing.
        if (std::filesystem::exists(std::filesystem::path(folder) / part, ec)) return true;
    }
    return false;
}

// Reads a whole decimal int of at least least; out is written only on success.
bool WholeNumber(const std::string& option, const std::string& value, int least, int& out,
                 std::string& error) {
    int number = 0;
    auto [ptr, ec] = std::from_chars(value.data(), value.data() + value.size(), number);
    // from_chars stops at the first character it cannot use, so "12x" would read as 12 but for the
    // test on ptr. A number too large for an int shows up in ec, and a leading space or plus sign
    // fails as well.
    if (ec != std::errc() || ptr != value.data() + value.size() || number < least) {
        error = option + " needs a whole number of at least " + std::to_string(least) + ", not \"" +
                value + "\"";
        return false;
    }
    out = number;
    return true;
}

}  // namespace

// Fills out from the arguments and returns true, or sets error and returns false; out then holds
// whatever was read before the fault. Except for --script and --save, an option given again
// replaces its earlier value.
bool LaunchOptions::Parse(int argc, const char* const* argv, LaunchOptions& out,
                          std::string& error) {
    out = LaunchOptions{};
    // These flags record that an option appeared at all, which its value cannot tell when the
    // player types the default. The check after the loop needs them.
    bool strategyGiven = false;
    bool daysGiven = false;
    bool dailyGiven = false;
    bool noShipsGiven = false;
    bool jobsGiven = false;
    // "--lang=English" is "--lang English", as every GNU program takes it. A value given
    // so to an option that takes none is refused rather than read as the next option.
    std::vector<std::string> words;
    // Runs parallel to words: true marks a value that was joined to its option by an equals sign.
    std::vector<bool> attached;
    for (int i = 0; i < argc; ++i) {
        const std::string word = argv[i];
        const auto equals = word.find('=');
        // Only the first equals sign splits, so "--save=a=b" gives "--save" and "a=b". "--lang="
        // gives an empty word, which TakeValue then refuses. The program's own name at index 0
        // stays whole.
        if (i > 0 && word.rfind("--", 0) == 0 && equals != std::string::npos) {
            words.push_back(word.substr(0, equals));
            attached.push_back(false);
            words.push_back(word.substr(equals + 1));
            attached.push_back(true);
        } else {
            words.push_back(word);
            attached.push_back(false);
        }
    }
    const int count = static_cast<int>(words.size());
    // Starts after the program's name; with no arguments at all the loop does not run.
    for (int i = 1; i < count; ++i) {
        const std::string arg = words[i];
        std::string value;
        // An option that takes a value has already moved i past it, so an attached word seen here
        // was left over by one that does not. "--headless=yes" becomes "--headless" and "yes", and
        // the second turn reports it.
        if (attached[i]) {
            error = words[i - 1] + " takes no value, not \"" + arg + "\"";
            return false;
        }
        // Parsing goes on after this, so a fault later in the line still makes the parse fail.
        if (arg == "--help" || arg == "-h") {
            out.help = true;
        } else if (arg == "--version") {
            out.version = true;
        } else if (arg == "--headless") {
            out.headless = true;
        } else if (arg == "--test-keys") {
            out.testKeys = true;
        } else if (arg == "--verbose") {
            out.verbose = true;
        } else if (arg == "--check-content") {
            out.checkContent = true;
            // An optional folder to check instead of the installed content.
            if (i + 1 < count && (attached[i + 1] || words[i + 1].rfind('-', 0) != 0)) {
                if (!TakeValue(words, i, value, error)) return false;
                out.contentDir = value;
            }
        } else if (arg == "--scene") {
            if (!TakeValue(words, i, out.scene, error)) return false;
        } else if (arg == "--script") {
            if (!Once(arg, !out.script.empty(), error)) return false;
            if (!TakeValue(words, i, out.script, error)) return false;
            if (!NotAFolder(arg, out.script, error)) return false;
        } else if (arg == "--screenshot") {
            if (!TakeValue(words, i, out.screenshot, error)) return false;
            if (!NotAFolder(arg, out.screenshot, error)) return false;
        } else if (arg == "--content") {
            // Read into value first, so contentDir changes only once the folder has passed both
            // checks.
            if (!TakeValue(words, i, value, error)) return false;
            std::error_code ec;
            if (!std::filesystem::is_directory(value, ec)) {
                error = "--content needs a folder, and \"" + value + "\" is none";
                return false;
            }
            if (!HoldsContent(value)) {
                error = "--content needs the game's content folder, and \"" + value +
                        "\" holds none of its files (texts.yaml, cards.yaml, conversations)";
                return false;
            }
            out.contentDir = value;
        } else if (arg == "--save") {
            if (!Once(arg, !out.savePath.empty(), error)) return false;
            if (!TakeValue(words, i, value, error)) return false;
            if (!NotAFolder(arg, value, error)) return false;
            out.savePath = value;
        } else if (arg == "--seed") {
            if (!TakeValue(words, i, value, error)) return false;
            // Parsed here and not by WholeNumber, which stops at the range of an int. Zero is
            // accepted; a minus sign is not, as from_chars takes none for an unsigned type.
            std::uint64_t seed = 0;
            auto [ptr, ec] = std::from_chars(value.data(), value.data() + value.size(), seed);
            if (ec != std::errc() || ptr != value.data() + value.size()) {
                error = "--seed needs a whole number that is not negative, not \"" + value + "\"";
                return false;
            }
            out.seed = seed;
        } else if (arg == "--simulate") {
            if (!TakeValue(words, i, value, error)) return false;
            // The least of 1 matters after the loop, where a count of 0 stands for --simulate not
            // being given.
            if (!WholeNumber(arg, value, 1, out.simulateGames, error)) return false;
        } else if (arg == "--strategy") {
            // The name is stored as typed, without being compared to the strategies listed in the
            // help.
            if (!TakeValue(words, i, out.strategy, error)) return false;
            strategyGiven = true;
        } else if (arg == "--days") {
            if (!TakeValue(words, i, value, error)) return false;
            if (!WholeNumber(arg, value, 1, out.days, error)) return false;
            daysGiven = true;
        } else if (arg == "--jobs") {
            if (!TakeValue(words, i, value, error)) return false;
            if (!WholeNumber(arg, value, 1, out.jobs, error)) return false;
            jobsGiven = true;
        } else if (arg == "--no-ships") {
            out.noShips = true;
            noShipsGiven = true;
        } else if (arg == "--daily") {
            if (!TakeValue(words, i, value, error)) return false;
            out.dailyPath = value;
            dailyGiven = true;
        } else if (arg == "--window") {
            if (!TakeValue(words, i, value, error)) return false;
            const auto x = value.find('x');
            int w = 0;
            int h = 0;
            // Takes WholeNumber's message, which would speak of one number only; the message below
            // shows the whole form instead.
            std::string ignored;
            // Up to four times the logical screen each way: more is no screen, only memory.
            if (x == std::string::npos || !WholeNumber(arg, value.substr(0, x), 1, w, ignored) ||
                !WholeNumber(arg, value.substr(x + 1), 1, h, ignored) || w > 4320 || h > 7680) {
                error = "--window needs WIDTHxHEIGHT in pixels, at most 4320x7680, not \"" + value +
                        "\"";
                return false;
            }
            out.pictureWidth = w;
            out.pictureHeight = h;
        } else if (arg == "--lang") {
            if (!TakeValue(words, i, out.language, error)) return false;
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
        // Names one option by this fixed order, not by the order typed: "--daily f --days 5"
        // reports --days. The last arm is reached by elimination, so a flag added to the condition
        // needs an arm of its own or it would be reported as --no-ships.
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

// The text is written out by hand, so a change to an option in Parse or to the default paths below
// has to be repeated here.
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
  --window WxH         draw pictures as a window of W x H pixels shows the game, e.g.
                       1920x1080 for a phone on its side
  --lang Turkish|English
                       play in this language (stored as the language choice);
                       without it, the language of the desktop (LANGUAGE, LC_ALL,
                       LC_MESSAGES, LANG): Turkish when it is Turkish, else English
  --test-keys          let the keys of testing play: Space adds 100 of each stock and
                       10 adults, Q takes 50 adults away, W starts the last episode
  --verbose            also write the game's diagnostic lines to the terminal
  --simulate N         play N whole games at full speed without a window, with the
                       seeds from --seed (else 1) on, and print one line per game in
                       the order of the seeds: seed,strategy,days,end
  --strategy NAME      with --simulate: how the games are played: first, second,
                       random, careful, everything, hopeful, even or harbour (the
                       careful player who builds the harbour on the first morning);
                       the default is first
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

In the window, Tab and the arrow keys move between the controls and Enter presses
the one marked; 1 and 2 (or the left and right arrows) choose a card's options;
Escape goes back; F11 or Alt+Enter fills the screen.

The saved game lives in $XDG_DATA_HOME/hope-colony/save.db, or in
~/.local/share/hope-colony/save.db when XDG_DATA_HOME is not set. The game's diagnostic
lines go to $XDG_STATE_HOME/hope-colony/log.txt (~/.local/state/hope-colony/log.txt).
)";
}

namespace {

// An XDG base folder: the variable's value when it is an absolute path, as the standard
// asks, else the given folder under the home.
std::filesystem::path XdgBase(const char* variable, const char* fallbackUnderHome) {
    const char* xdg = std::getenv(variable);
    // An unset, empty or relative value falls through to the home folder.
    if (xdg != nullptr && xdg[0] == '/') return xdg;
    const char* home = std::getenv("HOME");
    // Without HOME the path starts at the current folder, as in "./.local/share".
    return std::filesystem::path(home != nullptr ? home : ".") / fallbackUnderHome;
}

}  // namespace

// Only puts the path together; no folder is made here.
std::filesystem::path DefaultSavePath() {
    return XdgBase("XDG_DATA_HOME", ".local/share") / "hope-colony" / "save.db";
}

// Uses the state folder, so the log stays apart from the saved game.
std::filesystem::path DefaultLogPath() {
    return XdgBase("XDG_STATE_HOME", ".local/state") / "hope-colony" / "log.txt";
}

}  // namespace hope
