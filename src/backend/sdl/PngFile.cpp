/*
 * Saves a surface as a PNG, through libpng directly when its header is found at build time and
 * through SDL_image otherwise. Both ways report failure by returning false with a message that
 * names the file. The libpng way checks the format, opens the file, writes header, rows and
 * trailer in that order, and then makes sure the buffered bytes went out.
 */
#include "backend/sdl/PngFile.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstdio>
#include <memory>

#if __has_include(<png.h>)
#include <png.h>
#define HOPE_OWN_PNG 1
#else
#define HOPE_OWN_PNG 0
#endif

namespace hope {

#if HOPE_OWN_PNG
namespace {

// Lets unique_ptr close the file on each way out of the function; it is not called for a null
// pointer.
struct Closer {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

}  // namespace
#endif

bool WritePngFile(SDL_Surface* surface, const std::string& file, std::string& error) {
#if HOPE_OWN_PNG
    // RGBA32 means the bytes R, G, B, A in memory on either byte order, which is what libpng
    // expects, so rows go out unconverted.
    if (surface == nullptr || surface->format->format != SDL_PIXELFORMAT_RGBA32) {
        error = "cannot write \"" + file + "\": the picture is not 32-bit RGBA";
        return false;
    }
    std::unique_ptr<std::FILE, Closer> out(std::fopen(file.c_str(), "wb"));
    if (!out) {
        error = "cannot write \"" + file + "\": it cannot be opened";
        return false;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    // A null info covers both allocations failing; destroying a null png does nothing.
    if (info == nullptr) {
        png_destroy_write_struct(&png, nullptr);
        error = "cannot write \"" + file + "\": out of memory";
        return false;
    }
    // libpng reports its failures by jumping back here; nothing on the way owns memory.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        error = "cannot write \"" + file + "\": the PNG could not be written";
        return false;
    }
    png_init_io(png, out.get());
    png_set_compression_level(png, 1);
    // Up stores each byte as its difference from the one above: 203 under 200 becomes 3, which
    // compresses well.
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_UP);
    png_set_IHDR(png, info, static_cast<png_uint_32>(surface->w),
                 static_cast<png_uint_32>(surface->h), 8, PNG_COLOR_TYPE_RGB_ALPHA,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
    png_write_info(png, info);
    auto* pixels = static_cast<png_bytep>(surface->pixels);
    // Rows are pitch bytes apart, which may be more than width times 4.
    for (int y = 0; y < surface->h; ++y) png_write_row(png, pixels + y * surface->pitch);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // Flushed here because a write error that first showed up in fclose would be lost: Closer
    // ignores its result.
    if (std::fflush(out.get()) != 0 || std::ferror(out.get()) != 0) {
        error = "cannot write \"" + file + "\": the disk refused it";
        return false;
    }
    return true;
#else
    if (IMG_SavePNG(surface, file.c_str()) != 0) {
        error = "cannot write \"" + file + "\": " + IMG_GetError();
        return false;
    }
    return true;
#endif
}

}  // namespace hope
