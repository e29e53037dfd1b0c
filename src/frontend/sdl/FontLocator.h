#pragma once

#include <filesystem>
#include <string>

namespace hope {

// The font files the game's texts are drawn with.
struct FontFiles {
    std::filesystem::path regular;
    std::filesystem::path bold;
};

// Finds DejaVu Sans, which has every Turkish letter: through fontconfig first, then at the
// place Debian's fonts-dejavu-core puts it. A bold face that cannot be found falls back to
// the regular one; without a regular face the game cannot draw its texts at all.
class FontLocator {
  public:
    // False, with a sentence for the player, when no face is found.
    static bool Find(FontFiles& out, std::string& error);
};

}  // namespace hope
