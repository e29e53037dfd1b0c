#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace hope::test {

// A file's whole text, or the empty text when it cannot be read.
inline std::string Slurp(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace hope::test
