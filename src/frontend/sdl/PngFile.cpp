#include "frontend/sdl/PngFile.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <system_error>
#include <thread>
#include <vector>

#if __has_include(<zlib.h>)
#include <zlib.h>
#define HOPE_OWN_PNG 1
#else
#define HOPE_OWN_PNG 0
#endif

namespace hope {

#if HOPE_OWN_PNG
namespace {

// Bands compressed at once; each is its own thread but the last, which is this one.
constexpr int kBands = 8;
constexpr unsigned char kFilterUp = 2;

struct Closer {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

void PutBigEndian(std::vector<unsigned char>& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<unsigned char>(v >> shift));
}

void PutChunk(std::vector<unsigned char>& out, const char* type, const unsigned char* data,
              std::size_t size) {
    PutBigEndian(out, static_cast<std::uint32_t>(size));
    const std::size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data, data + size);
    const uLong crc = crc32(0L, out.data() + start, static_cast<uInt>(size + 4));
    PutBigEndian(out, static_cast<std::uint32_t>(crc));
}

// One band of rows: filtered (each byte less the one above it) and deflated a row at a
// time, ending on a byte boundary so the bands join into one stream; the last band ends
// the stream. Only the compressed bytes are kept, a small part of the pixels.
struct Band {
    int first = 0;
    int last = 0;  // one past
    bool final = false;
    std::vector<unsigned char> packed;
    uLong adler = 1;
    bool ok = false;
};

void Pack(const SDL_Surface* surface, Band& band) {
    const std::size_t row = static_cast<std::size_t>(surface->w) * 4;
    const auto* pixels = static_cast<const unsigned char*>(surface->pixels);
    std::vector<unsigned char> line(row + 1);
    std::vector<unsigned char> out(std::size_t{1} << 16);
    z_stream z{};
    if (deflateInit2(&z, 1, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK) return;
    int status = Z_OK;
    for (int y = band.first; y < band.last && (status == Z_OK || status == Z_BUF_ERROR); ++y) {
        const unsigned char* pixelsOf = pixels + static_cast<std::ptrdiff_t>(surface->pitch) * y;
        const unsigned char* above =
            y > 0 ? pixels + static_cast<std::ptrdiff_t>(surface->pitch) * (y - 1) : nullptr;
        line[0] = kFilterUp;
        if (above != nullptr) {
            for (std::size_t i = 0; i < row; ++i) {
                line[i + 1] = static_cast<unsigned char>(pixelsOf[i] - above[i]);
            }
        } else {
            std::memcpy(line.data() + 1, pixelsOf, row);
        }
        band.adler = adler32(band.adler, line.data(), static_cast<uInt>(line.size()));
        const bool end = y + 1 == band.last;
        const int flush = !end ? Z_NO_FLUSH : band.final ? Z_FINISH : Z_SYNC_FLUSH;
        z.next_in = line.data();
        z.avail_in = static_cast<uInt>(line.size());
        do {
            z.next_out = out.data();
            z.avail_out = static_cast<uInt>(out.size());
            status = deflate(&z, flush);
            band.packed.insert(band.packed.end(), out.data(),
                               out.data() + (out.size() - z.avail_out));
        } while (z.avail_out == 0 && status != Z_STREAM_END);
    }
    // A flush that had filled the buffer exactly is asked once more and has nothing left:
    // no progress, which is no fault.
    band.ok = band.final ? status == Z_STREAM_END
                         : (status == Z_OK || status == Z_BUF_ERROR) && z.avail_in == 0;
    deflateEnd(&z);
}

}  // namespace
#endif

bool WritePngFile(SDL_Surface* surface, const std::string& file, std::string& error) {
#if HOPE_OWN_PNG
    if (surface == nullptr || surface->format->format != SDL_PIXELFORMAT_RGBA32 ||
        surface->w <= 0 || surface->h <= 0) {
        error = "cannot write \"" + file + "\": the picture is not 32-bit RGBA";
        return false;
    }
    const int bands = surface->h >= kBands ? kBands : 1;
    std::vector<Band> parts(static_cast<std::size_t>(bands));
    for (int i = 0; i < bands; ++i) {
        Band& b = parts[static_cast<std::size_t>(i)];
        b.first = surface->h * i / bands;
        b.last = surface->h * (i + 1) / bands;
        b.final = i == bands - 1;
    }
    std::vector<std::thread> threads;
    try {
        for (int i = 0; i + 1 < bands; ++i) {
            threads.emplace_back(Pack, surface, std::ref(parts[static_cast<std::size_t>(i)]));
        }
    } catch (const std::system_error&) {
        // No threads to be had: the rest is done here, one band after another.
    }
    for (std::size_t i = threads.size(); i < parts.size(); ++i) Pack(surface, parts[i]);
    for (std::thread& t : threads) t.join();

    std::vector<unsigned char> stream = {0x78, 0x01};  // deflate, the fastest level
    uLong adler = 1;
    for (const Band& b : parts) {
        if (!b.ok) {
            error = "cannot write \"" + file + "\": the pixels could not be compressed";
            return false;
        }
        stream.insert(stream.end(), b.packed.begin(), b.packed.end());
        const auto length = static_cast<z_off_t>((static_cast<std::size_t>(surface->w) * 4 + 1) *
                                                 static_cast<std::size_t>(b.last - b.first));
        adler = adler32_combine(adler, b.adler, length);
    }
    PutBigEndian(stream, static_cast<std::uint32_t>(adler));

    std::vector<unsigned char> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    std::vector<unsigned char> header;
    PutBigEndian(header, static_cast<std::uint32_t>(surface->w));
    PutBigEndian(header, static_cast<std::uint32_t>(surface->h));
    header.insert(header.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, filtered, plain
    PutChunk(png, "IHDR", header.data(), header.size());
    PutChunk(png, "IDAT", stream.data(), stream.size());
    PutChunk(png, "IEND", nullptr, 0);

    std::unique_ptr<std::FILE, Closer> out(std::fopen(file.c_str(), "wb"));
    if (!out || std::fwrite(png.data(), 1, png.size(), out.get()) != png.size() ||
        std::fflush(out.get()) != 0) {
        error = "cannot write \"" + file + "\": the file could not be written";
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
