#pragma once

#include <string>

struct SDL_Surface;

namespace hope {

// Writes a 32-bit RGBA surface as a PNG file the quick way: the fastest compression, one
// filter for every row, and bands of rows compressed side by side on a few threads into
// the one stream a PNG holds. The pixels are the same as with the default settings, the
// file somewhat larger. False, with the reason, when it cannot.
bool WritePngFile(SDL_Surface* surface, const std::string& file, std::string& error);

}  // namespace hope
