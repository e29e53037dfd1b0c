#include "frontend/sdl/FontLocator.h"

#include <system_error>

namespace hope {

namespace {

// The page packs DejaVu Sans into its data file; under node the machine's own copy is
// reached through the real file system.
constexpr const char* kPackedRegular = "/fonts/DejaVuSans.ttf";
constexpr const char* kPackedBold = "/fonts/DejaVuSans-Bold.ttf";
constexpr const char* kDebianRegular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kDebianBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

std::filesystem::path FirstFile(const char* a, const char* b) {
    std::error_code ec;
    for (const char* path : {a, b}) {
        if (std::filesystem::is_regular_file(path, ec)) return path;
    }
    return {};
}

}  // namespace

bool FontLocator::Find(FontFiles& out, std::string& error) {
    out.regular = FirstFile(kPackedRegular, kDebianRegular);
    out.bold = FirstFile(kPackedBold, kDebianBold);
    if (out.regular.empty()) out.regular = out.bold;
    if (out.regular.empty()) {
        error = "no font to draw the game's texts with: the page's data file has no DejaVu Sans";
        return false;
    }
    if (out.bold.empty()) out.bold = out.regular;
    return true;
}

}  // namespace hope
