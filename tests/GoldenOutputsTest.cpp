#include <gtest/gtest.h>

#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "simulation/Strategy.h"
#include "support/MainDeckOnly.h"
#include "support/SmallDeck.h"

namespace hope {
namespace {

namespace fs = std::filesystem;

// What the game puts out, kept the same byte for byte: the simulated games' rows and days,
// and the dumps, pictures and saves of whole journeys played from scripts. Only a digest of
// each output is kept, in tests/data/golden-digests.txt. A change of the rules or the
// content made on purpose changes them; scripts/golden-digests then writes them anew.
const fs::path kDigests = fs::path(HOPE_TEST_DATA_DIR) / "golden-digests.txt";
constexpr int kSeeds = 200;
constexpr int kDays = 300;
constexpr const char* kRewrite = "HOPE_WRITE_GOLDEN";

std::string Slurp(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// 64-bit FNV-1a: enough to tell one output from another, in sixteen characters.
std::string Digest(const std::string& bytes) {
    std::uint64_t hash = 0xcbf29ce484222325ull;
    for (const char c : bytes) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 0x100000001b3ull;
    }
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

int ExitStatusOf(const std::string& command) {
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// "name digest" lines, sorted by name.
std::map<std::string, std::string> ReadDigests() {
    std::map<std::string, std::string> digests;
    std::ifstream in(kDigests);
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        const auto space = line.rfind(' ');
        if (space != std::string::npos) digests[line.substr(0, space)] = line.substr(space + 1);
    }
    return digests;
}

// Compares the outputs of one group (the names under one prefix) with the kept digests,
// or, when asked to by the script, keeps theirs in place of the group's old ones.
void CheckDigests(const std::string& group, const std::map<std::string, std::string>& now) {
    std::map<std::string, std::string> kept = ReadDigests();
    const auto inGroup = [&group](const std::string& name) { return name.rfind(group, 0) == 0; };
    if (std::getenv(kRewrite) != nullptr) {
        for (auto it = kept.begin(); it != kept.end();)
            it = inGroup(it->first) ? kept.erase(it) : ++it;
        kept.insert(now.begin(), now.end());
        std::ofstream out(kDigests, std::ios::trunc);
        out << "# Digests (64-bit FNV-1a) of the game's outputs, kept by GoldenOutputsTest.\n"
               "# Written by scripts/golden-digests; never edit by hand.\n";
        for (const auto& [name, digest] : kept) out << name << ' ' << digest << '\n';
        return;
    }
    std::vector<std::string> changed;
    for (const auto& [name, digest] : now) {
        const auto it = kept.find(name);
        if (it == kept.end() || it->second != digest) changed.push_back(name);
    }
    for (const auto& [name, digest] : kept) {
        if (inGroup(name) && now.count(name) == 0) changed.push_back(name + " (no longer made)");
    }
    std::string list;
    for (const std::string& name : changed) list += "  " + name + "\n";
    EXPECT_TRUE(changed.empty())
        << changed.size() << " of the game's outputs are no longer what they were:\n"
        << list
        << "A change that keeps the rules must keep every output byte for byte. If the rules or "
           "the content (the balance, a card, a picture) were changed on purpose, run "
           "scripts/golden-digests to keep the new outputs, and say so in the commit.";
}

TEST(GoldenOutputsTest, SimulatedGamesOfEveryStrategyStayTheSame) {
    struct Run {
        std::string name;
        std::string arguments;
    };
    std::vector<Run> runs;
    for (const std::string& strategy : StrategyNames()) {
        runs.push_back({strategy, " --strategy " + strategy});
    }
    runs.push_back({"careful-no-ships", " --strategy careful --no-ships"});
    const fs::path dir = fs::temp_directory_path() / ("hope-golden-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::map<std::string, std::string> now;
    for (const Run& run : runs) {
        SCOPED_TRACE(run.name);
        const fs::path rows = dir / (run.name + ".csv");
        const fs::path days = dir / (run.name + "-daily.csv");
        ASSERT_EQ(ExitStatusOf(std::string("\"") + HOPE_EXECUTABLE + "\" --simulate " +
                               std::to_string(kSeeds) + run.arguments + " --seed 1 --days " +
                               std::to_string(kDays) + " --jobs 4 --content \"" +
                               HOPE_SOURCE_CONTENT_DIR + "\" --daily \"" + days.string() +
                               "\" >\"" + rows.string() + "\""),
                  0);
        const std::string rowText = Slurp(rows);
        const std::string dayText = Slurp(days);
        // A run cut short would be kept as if it were the game's.
        ASSERT_EQ(std::count(rowText.begin(), rowText.end(), '\n'), kSeeds + 1);
        ASSERT_GT(std::count(dayText.begin(), dayText.end(), '\n'), kSeeds);
        now["simulate/" + run.name + ".csv"] = Digest(rowText);
        now["simulate/" + run.name + "-daily.csv"] = Digest(dayText);
    }
    fs::remove_all(dir);
    CheckDigests("simulate/", now);
}

// The store as the save holds it, key by key, whatever order the file's pages are in.
std::string SavedRows(const fs::path& save) {
    sqlite3* db = nullptr;
    std::string rows;
    if (sqlite3_open_v2(save.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        ADD_FAILURE() << "no save at " << save;
        return rows;
    }
    sqlite3_stmt* query = nullptr;
    sqlite3_prepare_v2(db,
                       "SELECT key, kind, quote(ivalue), quote(fvalue), quote(tvalue) FROM kv "
                       "ORDER BY key",
                       -1, &query, nullptr);
    while (sqlite3_step(query) == SQLITE_ROW) {
        for (int column = 0; column < 5; ++column) {
            const auto* text = sqlite3_column_text(query, column);
            rows += text != nullptr ? reinterpret_cast<const char*>(text) : "";
            rows += column < 4 ? '|' : '\n';
        }
    }
    sqlite3_finalize(query);
    sqlite3_close(db);
    return rows;
}

// Each script in tests/data/journeys names its deck and language in its first lines
// ("# deck: cards.yaml", "# language: Turkish") and writes its dumps and pictures into
// "{d}", the journey's folder; every file it writes is kept, and the save it leaves.
TEST(GoldenOutputsTest, ScriptedJourneysShowAndSaveTheSame) {
    const fs::path journeys = fs::path(HOPE_TEST_DATA_DIR) / "journeys";
    std::vector<fs::path> scripts;
    for (const auto& entry : fs::directory_iterator(journeys)) {
        if (entry.path().extension() == ".txt") scripts.push_back(entry.path());
    }
    std::sort(scripts.begin(), scripts.end());
    ASSERT_FALSE(scripts.empty());
    std::map<std::string, std::string> now;
    for (const fs::path& script : scripts) {
        const std::string journey = script.stem().string();
        SCOPED_TRACE(journey);
        std::string text = Slurp(script);
        std::string deck = "cards.yaml", language = "English";
        std::istringstream lines(text);
        for (std::string line; std::getline(lines, line) && line.rfind("#", 0) == 0;) {
            if (line.rfind("# deck: ", 0) == 0) deck = line.substr(8);
            if (line.rfind("# language: ", 0) == 0) language = line.substr(12);
        }
        const fs::path dir = fs::temp_directory_path() /
                             ("hope-golden-" + std::to_string(::getpid()) + "-" + journey);
        fs::remove_all(dir);
        const fs::path out = dir / "out";
        fs::create_directories(out);
        const fs::path content = dir / "content";
        fs::copy(HOPE_SOURCE_CONTENT_DIR, content, fs::copy_options::recursive);
        test::KeepOnlyTheMainDeck(content);
        test::UseSmallDeck(content, fs::path(HOPE_TEST_DATA_DIR) / "small" / deck);
        const fs::path small = fs::path(HOPE_TEST_DATA_DIR) / "small" / "conversations";
        for (const auto& entry : fs::directory_iterator(small)) {
            fs::copy_file(entry.path(), content / "conversations" / entry.path().filename(),
                          fs::copy_options::overwrite_existing);
        }
        for (std::size_t at = text.find("{d}"); at != std::string::npos; at = text.find("{d}"))
            text.replace(at, 3, out.string());
        std::ofstream(dir / "script.txt") << text;
        const fs::path save = dir / "save.db";
        // No display: the pictures are drawn offscreen, as on a machine that builds.
        ASSERT_EQ(
            ExitStatusOf("env -u DISPLAY -u WAYLAND_DISPLAY \"" + std::string(HOPE_EXECUTABLE) +
                         "\" --headless --scene Game --seed 7 --lang " + language +
                         " --content \"" + content.string() + "\" --save \"" + save.string() +
                         "\" --script \"" + (dir / "script.txt").string() + "\" 2>\"" +
                         (dir / "stderr.txt").string() + "\""),
            0)
            << Slurp(dir / "stderr.txt");
        int files = 0;
        for (const auto& entry : fs::directory_iterator(out)) {
            now["journey/" + journey + "/" + entry.path().filename().string()] =
                Digest(Slurp(entry.path()));
            ++files;
        }
        EXPECT_GT(files, 0) << "the journey wrote nothing to keep";
        now["journey/" + journey + "/save"] = Digest(SavedRows(save));
        fs::remove_all(dir);
    }
    CheckDigests("journey/", now);
}

}  // namespace
}  // namespace hope
