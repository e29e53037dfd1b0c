#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace hope {

// Rasterized pictures kept on disk between runs, zstd-compressed RGBA, one file for each
// picture's content and the size asked of the rasterizer. A file is used only when all of
// it checks out: its header names exactly that content and size, and its pixels
// decompress whole with their checksum; anything else is ignored and written again.
class PictureDiskCache {
  public:
    // An empty folder keeps nothing. A window resized through many sizes leaves pictures
    // at each of them: past byteLimit, the files written longest ago go first.
    explicit PictureDiskCache(std::filesystem::path dir,
                              std::uintmax_t byteLimit = std::uintmax_t{96} << 20);

    // A raster stretched to another size after drawing, kept as such; {} (zeros): as drawn.
    struct Stretch {
        int width;
        int height;
    };

    struct Pixels {
        int width = 0;
        int height = 0;
        std::vector<unsigned char> rgba;  // rows of width * 4 bytes, no padding
    };

    // What was stored for this SVG text rasterized for that request; false when nothing
    // trustworthy is there.
    bool Load(std::string_view svg, int requestWidth, int requestHeight, Pixels& out) const;
    // The same in two steps, so that the pixels can go straight where they are drawn from:
    // the file whose header names this content and size, read whole...
    struct File {
        int width = 0;
        int height = 0;
        std::string bytes;
    };
    bool Find(std::string_view svg, int requestWidth, int requestHeight, File& out,
              Stretch stretch = {}) const;
    // ...and its pixels written into rows pitch bytes apart. False when they do not
    // decompress whole with their checksum: what was written there is then no picture.
    static bool Decode(const File& file, void* rgba, int pitch);
    // Keeps the pixels for next time; failing to (a full or read-only disk) costs only time.
    void Store(std::string_view svg, int requestWidth, int requestHeight, const void* rgba,
               int width, int height, int pitch, Stretch stretch = {}) const;

    bool Enabled() const { return !dir_.empty(); }
    // A folder of pictures kept the same way, only read, looked in when this cache has
    // not got a picture: those made when the game was built.
    void SeedFrom(std::filesystem::path dir) { seed_ = std::move(dir); }
    std::filesystem::path FileFor(std::string_view svg, int requestWidth, int requestHeight,
                                  Stretch stretch = {}) const;

  private:
    std::filesystem::path FileIn(const std::filesystem::path& dir, std::string_view svg,
                                 int requestWidth, int requestHeight, Stretch stretch) const;
    bool FindIn(const std::filesystem::path& dir, std::string_view svg, int requestWidth,
                int requestHeight, File& out, Stretch stretch) const;

    std::filesystem::path dir_;
    std::filesystem::path seed_;
    std::uint64_t rasterizer_;  // the rasterizer's version: another draws other pixels
    std::uint64_t stretcher_;   // SDL's, which stretches
};

}  // namespace hope
