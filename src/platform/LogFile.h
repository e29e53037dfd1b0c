#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

namespace hope {

// The diagnostic lines of every run, kept small: once the file passes its limit it
// becomes log.txt.old (the one before it goes) and a new one begins, so a player who
// plays for years keeps at most two limits' worth. A file that cannot be made is no
// reason not to play: the lines are then only lost.
class LogFile {
  public:
    static constexpr std::uintmax_t kLimit = 256 * 1024;

    explicit LogFile(std::filesystem::path path, std::uintmax_t limit = kLimit);

    bool Ok() const { return out_.is_open(); }
    const std::filesystem::path& Path() const { return path_; }
    void Write(const std::string& line);

  private:
    void Open();

    std::filesystem::path path_;
    std::uintmax_t limit_;
    std::uintmax_t size_ = 0;
    std::ofstream out_;
};

}  // namespace hope
