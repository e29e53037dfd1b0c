#pragma once

#include <string>

struct SDL_Surface;

namespace hope {

// Writes a 32-bit RGBA surface as a PNG file the quick way: light compression and one
// filter for every row, about a third of the default's time for a somewhat larger file.
// The pixels are the same either way. False, with the reason, when it cannot.
bool WritePngFile(SDL_Surface* surface, const std::string& file, std::string& error);

}  // namespace hope
