#pragma once

#include <SDL2/SDL.h>

#include <cstdint>
#include <utility>
#include <vector>

namespace hope {

// Where the four 8-bit channels sit in a 32-bit pixel.
struct PixelLayout {
    int r = 0, g = 0, b = 0, a = 0;
    bool alpha = false;
};
// False for a format that is not 32 bits of 8-bit channels.
bool LayoutOf(std::uint32_t format, PixelLayout& out);

// A picture ready to be blended many times a frame at one size: its pixels, and for each
// row the columns that show at all, so the clear margins around a flake cost nothing.
struct SpriteImage {
    int w = 0, h = 0;
    PixelLayout layout;
    std::vector<std::uint32_t> pixels;
    std::vector<std::pair<int, int>> spans;  // per row: first and one past the last shown column
    void FindSpans();
};

// Blends the sprite with its top left corner at (x, y) onto the rows top..bottom (one past)
// of the target, within clip, with its colours multiplied by mod, as SDL's blitter does a
// modulated blend: the same integer steps, so the same pixels.
void BlendSprite(const SpriteImage& sprite, std::uint8_t* target, int pitch,
                 const PixelLayout& layout, int x, int y, const SDL_Rect& clip, int top, int bottom,
                 SDL_Colour mod);

}  // namespace hope
