#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

// The colony's rules stand on their own: what they include, and all that includes in turn,
// is the standard library, the colony's own files and the content's plain types, never the
// scene, the platform or SDL.
namespace hope {
namespace {

namespace fs = std::filesystem;

const fs::path kSource = fs::path(HOPE_SOURCE_CONTENT_DIR).parent_path() / "src";

std::vector<std::string> QuotedIncludes(const fs::path& file) {
    std::vector<std::string> found;
    std::ifstream in(file);
    std::string line;
    const std::string directive = "#include \"";
    while (std::getline(in, line)) {
        if (line.rfind(directive, 0) != 0) continue;
        const std::size_t end = line.find('"', directive.size());
        if (end != std::string::npos)
            found.push_back(line.substr(directive.size(), end - directive.size()));
    }
    return found;
}

TEST(ColonyIncludesTest, TheRulesIncludeNothingButTheStandardLibraryThemselvesAndContentTypes) {
    std::vector<std::string> toRead;
    for (const auto& entry : fs::directory_iterator(kSource / "colony"))
        toRead.push_back("colony/" + entry.path().filename().string());
    ASSERT_GT(toRead.size(), 4u) << "the colony's files are found in " << kSource;
    std::set<std::string> read;
    while (!toRead.empty()) {
        const std::string file = toRead.back();
        toRead.pop_back();
        if (!read.insert(file).second) continue;
        for (const std::string& included : QuotedIncludes(kSource / file)) {
            const bool allowed =
                included.rfind("colony/", 0) == 0 || (included.rfind("content/", 0) == 0 &&
                                                      included.find("Loader") == std::string::npos);
            EXPECT_TRUE(allowed) << file << " includes " << included;
            if (allowed) toRead.push_back(included);
        }
    }
}

}  // namespace
}  // namespace hope
