#include "frontend/sdl/FontLocator.h"

#include <fontconfig/fontconfig.h>

#include <system_error>

#include "platform/CacheFiles.h"

namespace hope {

namespace {

constexpr const char* kFamily = "DejaVu Sans";
constexpr const char* kDebianRegular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kDebianBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

bool IsFile(const std::filesystem::path& path) {
    std::error_code ec;
    return !path.empty() && std::filesystem::is_regular_file(path, ec);
}

std::filesystem::path Match(FcConfig* config, bool bold) {
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(kFamily));
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(config, pattern, &result);
    std::filesystem::path path;
    if (match != nullptr) {
        FcChar8* family = nullptr;
        FcChar8* file = nullptr;
        int weight = 0;
        // fontconfig always answers with some font; only DejaVu Sans itself will do, as
        // another face may lack a Turkish letter or fall back to a different weight.
        const bool isFamily = FcPatternGetString(match, FC_FAMILY, 0, &family) == FcResultMatch &&
                              std::string(reinterpret_cast<const char*>(family)) == kFamily;
        const bool weightFits =
            FcPatternGetInteger(match, FC_WEIGHT, 0, &weight) != FcResultMatch ||
            (bold ? weight >= FC_WEIGHT_DEMIBOLD : weight < FC_WEIGHT_DEMIBOLD);
        if (isFamily && weightFits &&
            FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
            path = reinterpret_cast<const char*>(file);
        }
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    return path;
}

}  // namespace

bool FontLocator::Find(FontFiles& out, std::string& error) {
    out = {};
    // Asking fontconfig costs a start several milliseconds: the answer is kept, and used
    // for as long as both files are still there.
    const auto cacheDir = DefaultCacheDir();
    const auto kept = cacheDir.empty() ? cacheDir : cacheDir / "fonts.txt";
    std::string text;
    if (!kept.empty() && ReadWholeFile(kept, text)) {
        const std::size_t newline = text.find('\n');
        if (newline != std::string::npos && text.back() == '\n') {
            const std::filesystem::path regular = text.substr(0, newline);
            const std::filesystem::path bold = text.substr(newline + 1, text.size() - newline - 2);
            if (IsFile(regular) && IsFile(bold)) {
                out.regular = regular;
                out.bold = bold;
                return true;
            }
        }
    }
    // A configuration of our own, let go once the files are known: nothing of fontconfig
    // stays in memory for the rest of the game.
    FcConfig* config = FcInitLoadConfigAndFonts();
    for (const bool bold : {false, true}) {
        std::filesystem::path path =
            config != nullptr ? Match(config, bold) : std::filesystem::path{};
        if (!IsFile(path)) path = bold ? kDebianBold : kDebianRegular;
        if (!IsFile(path)) path.clear();
        (bold ? out.bold : out.regular) = path;
    }
    if (config != nullptr) FcConfigDestroy(config);
    if (out.regular.empty()) out.regular = out.bold;
    if (out.regular.empty()) {
        error =
            "no font to draw the game's texts with: DejaVu Sans is missing "
            "(on Debian or Ubuntu, install the package fonts-dejavu-core)";
        return false;
    }
    if (out.bold.empty()) out.bold = out.regular;
    if (!kept.empty()) {
        WriteFileAtomically(kept, out.regular.string() + "\n" + out.bold.string() + "\n");
    }
    return true;
}

}  // namespace hope
