/*
 * The test compares the include lines of the source tree with the layer table in its README. It
 * reads the table into a map from folder to layer number, scans the sources for includes, and
 * places both ends of an include in the longest matching folder. Files outside the table fail the
 * test, while includes that point to a higher layer are counted against a small allowance.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace hope {
namespace {

namespace fs = std::filesystem;

// The source tree: beside the content folder.
fs::path SourceTree() {
    return fs::path(HOPE_SOURCE_CONTENT_DIR).parent_path() / "src";
}

// A file that can't be opened gives empty text and no error, so missing notes show up as an empty
// layer map, which the size check in the test catches.
std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The layers as the tree's notes give them: "| `folder/` | n | what it holds |".
std::map<std::string, int> Layers() {
    std::map<std::string, int> layers;
    // A folder name may hold lowercase letters and slashes. A row that begins "| `a/b/` | 3 |" is
    // stored as a/b with layer 3, without the closing slash.
    const std::regex row(R"(^\| `([a-z/]+)/` \| (\d+) \|)");
    std::istringstream notes(Read(SourceTree() / "README.md"));
    for (std::string line; std::getline(notes, line);) {
        std::smatch m;
        if (std::regex_search(line, m, row)) layers[m[1]] = std::stoi(m[2]);
    }
    return layers;
}

// The folder of the notes that holds a path under src/ (the longest that matches).
std::string FolderOf(const std::string& path, const std::map<std::string, int>& layers) {
    std::string best;
    for (const auto& [folder, layer] : layers) {
        // The added slash keeps a folder "ui" from claiming "uikit/x.h". With both "a" and "a/b"
        // in the table, "a/b/x.h" goes to the longer one. No match leaves the result empty.
        if (path.rfind(folder + "/", 0) == 0 && folder.size() > best.size()) best = folder;
    }
    return best;
}

struct Include {
    std::string from, to;
    bool quoted;
};

std::vector<Include> Includes() {
    std::vector<Include> all;
    const std::regex include(R"re(^\s*#\s*include\s*([<"])([^>"]+)[>"])re");
    for (const auto& entry : fs::recursive_directory_iterator(SourceTree())) {
        const std::string ext = entry.path().extension().string();
        if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
        const std::string from = fs::relative(entry.path(), SourceTree()).generic_string();
        std::istringstream text(Read(entry.path()));
        for (std::string line; std::getline(text, line);) {
            std::smatch m;
            // The matches point into line, so they are copied into the strings of the Include
            // before the next line is read.
            if (std::regex_search(line, m, include)) all.push_back({from, m[2], m[1] == "\""});
        }
    }
    return all;
}

TEST(LayersTest, EveryFolderHasItsLayerAndFewIncludesReachUp) {
    const auto layers = Layers();
    // Without this guard an unreadable or reformatted table would leave nothing to compare.
    ASSERT_GE(layers.size(), 5u) << "the layer table of src/README.md";
    std::vector<std::string> upward;
    std::set<std::string> unplaced;
    for (const Include& i : Includes()) {
        if (!i.quoted) continue;
        const std::string from = FolderOf(i.from, layers), to = FolderOf(i.to, layers);
        if (from.empty()) unplaced.insert(i.from);
        // A quoted header that doesn't exist under src/ is taken as foreign and skipped; one that
        // exists there must have a folder in the table.
        if (to.empty() && fs::exists(SourceTree() / i.to)) unplaced.insert(i.to);
        if (from.empty() || to.empty()) continue;
        // Equal layers may include each other; only a larger number at the target counts as
        // upward.
        if (layers.at(to) > layers.at(from)) upward.push_back(i.from + " -> " + i.to);
    }
    for (const std::string& file : unplaced)
        ADD_FAILURE() << file << " is in no folder of the notes";
    std::string list;
    for (const std::string& u : upward) list += "\n  " + u;
    // Up to three upward includes are tolerated; a fourth fails and the message lists them.
    EXPECT_LE(upward.size(), 3u) << "includes from a lower layer to a higher one:" << list;
}

}  // namespace
}  // namespace hope
