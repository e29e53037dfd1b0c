/*
 * Software blending of 32-bit sprites straight into a target's pixel memory. LayoutOf turns an SDL
 * format into channel shifts, FindSpans uses the sprite's own layout to record the visible columns
 * of each row, and BlendSprite reads both. A sprite's size, layout and pixels must therefore be
 * set before FindSpans runs, and FindSpans must run before the sprite is blended.
 */
#include "frontend/sdl/SpriteBlend.h"

#include <algorithm>

namespace hope {

bool LayoutOf(std::uint32_t format, PixelLayout& out) {
    SDL_PixelFormat* f = SDL_AllocFormat(format);
    if (f == nullptr) return false;
    // A loss of 0 means the channel keeps all 8 bits. SDL reports a loss of 8 for an absent alpha,
    // so it counts only when there is an alpha mask.
    const bool eight = f->BytesPerPixel == 4 && f->Rloss == 0 && f->Gloss == 0 && f->Bloss == 0 &&
                       (f->Amask == 0 || f->Aloss == 0);
    out = {f->Rshift, f->Gshift, f->Bshift, f->Ashift, f->Amask != 0};
    SDL_FreeFormat(f);
    return eight;
}

void SpriteImage::FindSpans() {
    spans.assign(static_cast<std::size_t>(h), {0, 0});
    for (int y = 0; y < h; ++y) {
        const std::uint32_t* row = pixels.data() + static_cast<std::size_t>(y) * w;
        int first = 0;
        while (first < w && ((row[first] >> layout.a) & 0xff) == 0) ++first;
        // A fully clear row ends as {w, w}, which BlendSprite skips; alphas 0 0 9 0 0 give {2, 3}.
        int last = w;
        while (last > first && ((row[last - 1] >> layout.a) & 0xff) == 0) --last;
        spans[static_cast<std::size_t>(y)] = {first, last};
    }
}

void BlendSprite(const SpriteImage& sprite, std::uint8_t* target, int pitch, const PixelLayout& out,
                 int x, int y, const SDL_Rect& clip, int top, int bottom, SDL_Colour mod) {
    const int y0 = std::max({y, clip.y, top});
    const int y1 = std::min({y + sprite.h, clip.y + clip.h, bottom});
    const int cx0 = std::max(x, clip.x);
    const int cx1 = std::min(x + sprite.w, clip.x + clip.w);
    if (y0 >= y1 || cx0 >= cx1) return;
    const PixelLayout& in = sprite.layout;
    const unsigned mr = mod.r, mg = mod.g, mb = mod.b, ma = mod.a;
    for (int row = y0; row < y1; ++row) {
        const int sy = row - y;
        const auto [first, last] = sprite.spans[static_cast<std::size_t>(sy)];
        const int from = std::max(cx0, x + first);
        const int to = std::min(cx1, x + last);
        if (from >= to) continue;
        const std::uint32_t* src =
            sprite.pixels.data() + static_cast<std::size_t>(sy) * sprite.w + (from - x);
        // The pitch is in bytes, so the row is stepped before the cast and the column after it.
        auto* dst =
            reinterpret_cast<std::uint32_t*>(target + static_cast<std::ptrdiff_t>(pitch) * row) +
            from;
        for (int n = to - from; n > 0; --n, ++src, ++dst) {
            const std::uint32_t s = *src;
            unsigned sr = (s >> in.r) & 0xff, sg = (s >> in.g) & 0xff, sb = (s >> in.b) & 0xff;
            unsigned sa = (s >> in.a) & 0xff;
            sr = sr * mr / 255, sg = sg * mg / 255, sb = sb * mb / 255, sa = sa * ma / 255;
            // Colours are weighted by alpha first, which keeps each sum below within 255: red 200
            // at alpha 128 becomes 100, and a target red of 50 adds 127 * 50 / 255 = 24, giving
            // 124.
            if (sa < 255) sr = sr * sa / 255, sg = sg * sa / 255, sb = sb * sa / 255;
            const std::uint32_t d = *dst;
            const unsigned rest = 255 - sa;
            const unsigned dr = sr + rest * ((d >> out.r) & 0xff) / 255;
            const unsigned dg = sg + rest * ((d >> out.g) & 0xff) / 255;
            const unsigned db = sb + rest * ((d >> out.b) & 0xff) / 255;
            std::uint32_t pixel = (dr << out.r) | (dg << out.g) | (db << out.b);
            // Without an alpha channel the spare byte is written as SDL writes it: zero.
            if (out.alpha) pixel |= (sa + rest * ((d >> out.a) & 0xff) / 255) << out.a;
            *dst = pixel;
        }
    }
}

}  // namespace hope
