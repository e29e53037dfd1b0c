/*
 * Writes generated pictures with WritePngFile, loads them again through SDL_image and compares the
 * rows byte for byte, alpha included.
 */
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>

#include "frontend/sdl/PngFile.h"
#include "support/FreshDir.h"

namespace hope {
namespace {

namespace fs = std::filesystem;

// Pictures of shapes the bands split differently, smooth and noisy (which compresses
// worst), read back by SDL_image: the very pixels.
TEST(PngFileTest, WrittenPicturesReadBackPixelForPixel) {
    const fs::path dir = test::FreshDir("png");
    struct Case {
        const char* what;
        int w, h;
        bool noise;
    };
    const Case cases[] = {
        {"one pixel", 1, 1, false},
        {"fewer rows than bands", 5, 3, false},
        {"rows not shared evenly", 64, 9, true},
        {"noise over many rows", 300, 201, true},
    };
    // Starts from a fixed number, so each run makes the same noise, and is carried on from case to
    // case, so the two noisy pictures differ.
    std::uint32_t seed = 7;
    for (const Case& c : cases) {
        SDL_Surface* surface =
            SDL_CreateRGBSurfaceWithFormat(0, c.w, c.h, 32, SDL_PIXELFORMAT_RGBA32);
        ASSERT_NE(surface, nullptr);
        for (int y = 0; y < c.h; ++y) {
            auto* row = static_cast<Uint8*>(surface->pixels) + y * surface->pitch;
            for (int i = 0; i < c.w * 4; ++i) {
                // Unsigned arithmetic wraps at 32 bits by definition. The noise takes the top
                // byte, because the low bits of such a generator repeat after a few steps. The
                // smooth pattern goes by position: i = 4 in row 2 gives 28 + 26 = 54.
                seed = seed * 1664525u + 1013904223u;
                row[i] = c.noise ? static_cast<Uint8>(seed >> 24)
                                 : static_cast<Uint8>((i * 7 + y * 13) & 0xff);
            }
        }
        const std::string file = (dir / "out.png").string();
        std::string error;
        ASSERT_TRUE(WritePngFile(surface, file, error)) << c.what << ": " << error;
        SDL_Surface* loaded = IMG_Load(file.c_str());
        ASSERT_NE(loaded, nullptr) << c.what << ": " << IMG_GetError();
        // The loader picks the surface format itself, so the bytes can be compared only after a
        // conversion to the layout of the source.
        SDL_Surface* back = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        ASSERT_NE(back, nullptr);
        ASSERT_EQ(back->w, c.w) << c.what;
        ASSERT_EQ(back->h, c.h) << c.what;
        for (int y = 0; y < c.h; ++y) {
            // Goes row by row over the pixels alone, as the two surfaces may have different
            // pitches and the padding holds nothing of the picture.
            ASSERT_EQ(std::memcmp(static_cast<const Uint8*>(back->pixels) + y * back->pitch,
                                  static_cast<const Uint8*>(surface->pixels) + y * surface->pitch,
                                  static_cast<std::size_t>(c.w) * 4),
                      0)
                << c.what << ", row " << y;
        }
        SDL_FreeSurface(back);
        SDL_FreeSurface(loaded);
        SDL_FreeSurface(surface);
    }
    fs::remove_all(dir);
}

}  // namespace
}  // namespace hope
