#pragma once

#include <filesystem>
#include <string>

#include "content/Content.h"

namespace hope {

// Checked content kept on disk in binary, so a start reads one file instead of parsing and
// checking every YAML file. The cache is keyed by every content file (names and sizes,
// the YAML files' bytes) and by the program that wrote it; when anything differs, or the
// file is damaged, the content is loaded from YAML and checked as always, its errors
// reported with their file, line and column, and only content without errors is kept.
class ContentCache {
  public:
    // cacheDir empty: straight from YAML, nothing kept. seedDir: a cache made when the game
    // was built, only read, for when cacheDir has not got this content.
    static Content Load(const std::filesystem::path& dir, ContentErrors& errors,
                        const std::filesystem::path& cacheDir,
                        const std::filesystem::path& seedDir = {});

    // Where the content of dir would be kept: one file per state of the content.
    static std::filesystem::path FileFor(const std::filesystem::path& dir,
                                         const std::filesystem::path& cacheDir);

    // The checked content as bytes, and back; false for bytes that are not whole.
    static std::string Encode(const Content& content);
    static bool Decode(const std::string& bytes, Content& out);
};

}  // namespace hope
