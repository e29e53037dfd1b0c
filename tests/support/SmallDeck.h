#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace hope::test {

// Puts a deck of the test's own in place of the shipped cards.yaml, in a copy of the shipped
// content. The shipped card files follow up and depend on the shipped deck's cards, so each
// keeps only the flags it declares: the story's conversations still set and clear those.
inline void UseSmallDeck(const std::filesystem::path& content, const std::filesystem::path& deck) {
    namespace fs = std::filesystem;
    fs::copy_file(deck, content / "cards.yaml", fs::copy_options::overwrite_existing);
    if (!fs::is_directory(content / "cards")) return;
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(content / "cards"))
        files.push_back(entry.path());
    for (const fs::path& path : files) {
        const fs::directory_entry entry(path);
        if (entry.path().extension() != ".yaml") continue;
        std::string kept;
        {
            std::ifstream in(entry.path());
            bool flags = false;
            for (std::string line; std::getline(in, line);) {
                // A key at the start of a line opens a top-level group: flags, base, rich...
                if (!line.empty() && line[0] != ' ' && line[0] != '#' && line[0] != '-')
                    flags = line.rfind("flags:", 0) == 0;
                if (flags) kept += line + "\n";
            }
        }
        if (kept.empty()) {
            fs::remove(entry.path());  // a file of cards alone: nothing of it is needed
        } else {
            std::ofstream(entry.path(), std::ios::trunc) << kept;
        }
    }
}

}  // namespace hope::test
