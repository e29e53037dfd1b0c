/*
 * Appends lines to a file while counting its bytes, so that Open, run at construction and again
 * when the count reaches the limit, can move a full file aside.
 */
#include "platform/LogFile.h"

#include <system_error>
#include <utility>

namespace hope {

LogFile::LogFile(std::filesystem::path path, std::uintmax_t limit)
    : path_(std::move(path)), limit_(limit) {
    std::error_code ec;
    std::filesystem::create_directories(path_.parent_path(), ec);
    Open();
}

void LogFile::Open() {
    std::error_code ec;
    size_ = std::filesystem::file_size(path_, ec);
    // On failure file_size returns the largest value, which would pass for a full file.
    if (ec) size_ = 0;
    if (size_ >= limit_) {
        std::filesystem::path old = path_;
        old += ".old";
        std::filesystem::rename(path_, old, ec);
        // Otherwise the append below would go on growing the full file.
        if (ec) std::filesystem::remove(path_, ec);
        size_ = 0;
    }
    out_.open(path_, std::ios::app | std::ios::binary);
}

void LogFile::Write(const std::string& line) {
    if (!out_.is_open()) return;
    out_ << line << '\n';
    // Written at once: the line that matters most is the last one before a crash.
    out_.flush();
    size_ += line.size() + 1;
    if (size_ >= limit_) {
        out_.close();
        Open();
    }
}

}  // namespace hope
