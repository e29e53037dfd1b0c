#include "platform/CacheFiles.h"

#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <system_error>

namespace hope {

std::filesystem::path DefaultCacheDir() {
    const char* xdg = std::getenv("XDG_CACHE_HOME");
    if (xdg != nullptr && xdg[0] == '/') return std::filesystem::path(xdg) / "hope-colony";
    const char* home = std::getenv("HOME");
    if (home == nullptr || home[0] != '/') return {};
    return std::filesystem::path(home) / ".cache" / "hope-colony";
}

std::filesystem::path SeedCacheDir() {
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return {};
    for (const auto& candidate :
         {exe.parent_path() / "cache-seed",
          exe.parent_path() / ".." / "share" / "hope-colony" / "cache-seed"}) {
        if (std::filesystem::is_directory(candidate, ec)) return candidate;
    }
    return {};
}

std::uint64_t HashBytes(std::string_view bytes, std::uint64_t seed) {
    std::uint64_t h = seed;
    for (const char c : bytes) {
        h ^= static_cast<unsigned char>(c);
        h *= 0x100000001b3ull;
    }
    return h;
}

std::string HexOf(std::uint64_t value) {
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
    return text;
}

bool ReadWholeFile(const std::filesystem::path& file, std::string& out) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    // In large blocks: an iterator over the stream takes a character at a time, a
    // millisecond for the content's few hundred kilobytes at every start.
    out.clear();
    std::error_code ec;
    const auto size = std::filesystem::file_size(file, ec);
    if (!ec) out.reserve(static_cast<std::size_t>(size));
    char block[8192];
    while (in.read(block, sizeof block) || in.gcount() > 0) {
        out.append(block, static_cast<std::size_t>(in.gcount()));
    }
    return !in.bad();
}

bool WriteFileAtomically(const std::filesystem::path& file, std::string_view bytes) {
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    if (ec) return false;
    // The process id keeps two copies of the game from writing into one temporary file,
    // and the count two threads of one (two pictures of the same SVG drawn at once).
    static std::atomic<unsigned> written{0};
    const auto temporary =
        file.string() + ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(written++);
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        out.close();
        if (!out) {
            std::filesystem::remove(temporary, ec);
            return false;
        }
    }
    std::filesystem::rename(temporary, file, ec);
    if (ec) {
        std::filesystem::remove(temporary, ec);
        return false;
    }
    return true;
}

}  // namespace hope
