/*
 * Turns an SVG's text plus the size asked for into a file name and a header, and keeps the
 * picture's RGBA pixels behind that header as one zstd frame. Store writes such a file into the
 * cache's own folder. Find looks there and then in the seed folder, checking the header before
 * handing the bytes on, and Decode unpacks them; Load does both into a plain vector. The
 * constructor must run first, since it fixes the library versions that go into the keys, and it
 * also prunes the folder, so the size limit is applied at start and not on each Store.
 */
#include "frontend/sdl/PictureDiskCache.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

// Builds without zstd (the web's, whose pictures have no disk to stay on) keep nothing.
#if __has_include(<zstd.h>)
#include <zstd.h>
#define HOPE_PICTURES_ON_DISK 1
#else
// With 0 here the constructor discards its folder, so Enabled() is false and Find, Load and Store
// do nothing; callers need no condition of their own.
#define HOPE_PICTURES_ON_DISK 0
#endif

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>

#include "platform/CacheFiles.h"

namespace hope {

namespace {

#if HOPE_PICTURES_ON_DISK
// FindIn refuses a file that does not begin with these eight bytes, so changing them makes it
// ignore whatever was stored before.
constexpr char kMagic[8] = {'H', 'C', 'P', 'I', 'X', '0', '0', '1'};
// Fast to write on the first start, and decompressed far faster than an SVG is drawn.
constexpr int kCompressionLevel = 1;
// Bounds both what Store writes and what FindIn accepts, so a damaged header cannot ask for a huge
// buffer: at most 8192 * 8192 * 4 = 268435456 bytes.
constexpr int kMaxSide = 8192;
#endif

// Copied to and from the file byte for byte, so field order and widths are the file format. The
// 8-byte fields come first and four 4-byte ones follow, which leaves no padding between them.
struct Header {
    char magic[8];
    std::uint64_t key;
    std::uint64_t svgBytes;
    std::int32_t requestWidth;
    std::int32_t requestHeight;
    std::int32_t width;
    std::int32_t height;
};

// Chains the hashes: the SVG text seeds the hash of the rasterizer version and request, which
// seeds that of the stretch. The numbers are widened to 64 bits so that the hashed arrays hold no
// padding bytes.
std::uint64_t KeyOf(std::string_view svg, std::uint64_t rasterizer, int requestWidth,
                    int requestHeight, PictureDiskCache::Stretch stretch = {},
                    std::uint64_t stretcher = 0) {
    std::uint64_t h = HashBytes(svg);
    const std::int64_t request[3] = {static_cast<std::int64_t>(rasterizer), requestWidth,
                                     requestHeight};
    h = HashBytes({reinterpret_cast<const char*>(request), sizeof request}, h);
    // An unstretched picture's key leaves the stretcher out, so a new SDL version gives new keys
    // to stretched copies only.
    if (stretch.width == 0 && stretch.height == 0) return h;
    const std::int64_t stretched[3] = {static_cast<std::int64_t>(stretcher), stretch.width,
                                       stretch.height};
    return HashBytes({reinterpret_cast<const char*>(stretched), sizeof stretched}, h);
}

}  // namespace

PictureDiskCache::PictureDiskCache(std::filesystem::path dir, std::uintmax_t byteLimit)
    : dir_(HOPE_PICTURES_ON_DISK ? std::move(dir) : std::filesystem::path{}) {
    const SDL_version* v = IMG_Linked_Version();
    // Packs the version into one number, so major 1, minor 2, patch 3 gives 0x010203. Another
    // version leads to other file names; the old files are then no longer looked up and stay until
    // pruned.
    rasterizer_ = (std::uint64_t{v->major} << 16) | (std::uint64_t{v->minor} << 8) | v->patch;
    SDL_version sdl{};
    SDL_GetVersion(&sdl);
    stretcher_ = (std::uint64_t{sdl.major} << 16) | (std::uint64_t{sdl.minor} << 8) | sdl.patch;
    if (dir_.empty()) return;
    namespace fs = std::filesystem;
    std::error_code ec;
    std::vector<std::pair<fs::file_time_type, std::pair<fs::path, std::uintmax_t>>> files;
    std::uintmax_t total = 0;
    // With the error_code overloads a folder that does not exist yet ends the loop instead of
    // throwing.
    for (fs::directory_iterator it(dir_, ec), end; !ec && it != end; it.increment(ec)) {
        const std::uintmax_t size = it->file_size(ec);
        // Skips an entry without a file size, such as a subfolder. The increment that follows
        // resets ec, so the scan goes on.
        if (ec) continue;
        files.push_back({it->last_write_time(ec), {it->path(), size}});
        total += size;
    }
    if (total <= byteLimit) return;
    // Pairs compare by write time first, so the oldest files come to the front; equal times are
    // ordered by path.
    std::sort(files.begin(), files.end());
    // Down to three quarters, so the next few new sizes do not prune again at once.
    for (const auto& [when, file] : files) {
        // For a limit of 96 MiB, removal starts above 96 and stops at 72 or less. Dividing before
        // multiplying keeps a very large limit from overflowing.
        if (total <= byteLimit / 4 * 3) break;
        // Only a file really removed lowers the total; one that cannot be deleted is passed over
        // and the next oldest goes instead.
        if (fs::remove(file.first, ec)) total -= file.second;
    }
}

std::filesystem::path PictureDiskCache::FileFor(std::string_view svg, int requestWidth,
                                                int requestHeight, Stretch stretch) const {
    return FileIn(dir_, svg, requestWidth, requestHeight, stretch);
}

// A request of 200x0 stretched to 150x90 is named by its hash followed by
// "-200x0-to-150x90.rgba.zst". An empty folder gives an empty path.
std::filesystem::path PictureDiskCache::FileIn(const std::filesystem::path& dir,
                                               std::string_view svg, int requestWidth,
                                               int requestHeight, Stretch stretch) const {
    if (dir.empty()) return {};
    std::string name =
        HexOf(KeyOf(svg, rasterizer_, requestWidth, requestHeight, stretch, stretcher_)) + "-" +
        std::to_string(requestWidth) + "x" + std::to_string(requestHeight);
    if (stretch.width != 0 || stretch.height != 0) {
        name += "-to-" + std::to_string(stretch.width) + "x" + std::to_string(stretch.height);
    }
    return dir / (name + ".rgba.zst");
}

bool PictureDiskCache::Load(std::string_view svg, int requestWidth, int requestHeight,
                            Pixels& out) const {
    File file;
    if (!Find(svg, requestWidth, requestHeight, file)) return false;
    out.rgba.resize(static_cast<std::size_t>(file.width) * static_cast<std::size_t>(file.height) *
                    4);
    // Rows are asked for without padding, which lets Decode write straight into the vector. On
    // failure the vector is already resized and may hold partial data, while width and height are
    // left as they were.
    if (!Decode(file, out.rgba.data(), file.width * 4)) return false;
    out.width = file.width;
    out.height = file.height;
    return true;
}

bool PictureDiskCache::Find(std::string_view svg, int requestWidth, int requestHeight, File& out,
                            Stretch stretch) const {
    // Without a cache of its own, nothing is kept, and nothing is read either.
    if (dir_.empty()) return false;
    // A file in the cache's own folder that fails its checks counts as absent, so the seed folder
    // still gets its turn.
    return FindIn(dir_, svg, requestWidth, requestHeight, out, stretch) ||
           FindIn(seed_, svg, requestWidth, requestHeight, out, stretch);
}

bool PictureDiskCache::FindIn(const std::filesystem::path& dir, std::string_view svg,
                              int requestWidth, int requestHeight, File& out,
                              Stretch stretch) const {
#if HOPE_PICTURES_ON_DISK
    if (dir.empty()) return false;
    if (!ReadWholeFile(FileIn(dir, svg, requestWidth, requestHeight, stretch), out.bytes)) {
        return false;
    }
    Header header;
    if (out.bytes.size() < sizeof header) return false;
    // Copied out rather than read in place, as the string's bytes need not be aligned for a
    // Header.
    std::memcpy(&header, out.bytes.data(), sizeof header);
    // The name already carries the hash, but the header is compared as well, with the text's
    // length beside it, so a renamed file or a hash shared by texts of different length is
    // refused. The side limits must hold before the size below is multiplied out.
    if (std::memcmp(header.magic, kMagic, sizeof kMagic) != 0 ||
        header.key != KeyOf(svg, rasterizer_, requestWidth, requestHeight, stretch, stretcher_) ||
        (stretch.width != 0 && header.width != stretch.width) ||
        (stretch.height != 0 && header.height != stretch.height) || header.svgBytes != svg.size() ||
        header.requestWidth != requestWidth || header.requestHeight != requestHeight ||
        header.width <= 0 || header.height <= 0 || header.width > kMaxSide ||
        header.height > kMaxSide) {
        return false;
    }
    const std::size_t size =
        static_cast<std::size_t>(header.width) * static_cast<std::size_t>(header.height) * 4;
    // The size recorded in the frame has to match the header, because callers allocate from width
    // and height. zstd's values for an unknown size or an error are far above the largest size
    // possible here, so they fail too.
    if (ZSTD_getFrameContentSize(out.bytes.data() + sizeof header,
                                 out.bytes.size() - sizeof header) != size) {
        return false;
    }
    out.width = header.width;
    out.height = header.height;
    return true;
#else
    (void)dir, (void)svg, (void)requestWidth, (void)requestHeight, (void)out, (void)stretch;
    return false;
#endif
}

bool PictureDiskCache::Decode(const File& file, void* rgba, int pitch) {
#if HOPE_PICTURES_ON_DISK
    if (file.width <= 0 || file.height <= 0 || file.bytes.size() < sizeof(Header)) return false;
    const std::size_t row = static_cast<std::size_t>(file.width) * 4;
    const std::size_t size = row * static_cast<std::size_t>(file.height);
    const char* frame = file.bytes.data() + sizeof(Header);
    const std::size_t frameBytes = file.bytes.size() - sizeof(Header);
    std::vector<unsigned char> packed;
    // A width of 100 makes rows of 400 bytes: with a pitch of 400 the frame is unpacked in place,
    // with 512 it goes through a packed buffer and is copied row by row, leaving the gaps between
    // rows untouched.
    const bool direct = static_cast<std::size_t>(pitch) == row;
    if (!direct) packed.resize(size);
    void* into = direct ? rgba : packed.data();
    // The frame carries a checksum of its pixels, which this checks.
    const std::size_t got = ZSTD_decompress(into, size, frame, frameBytes);
    if (ZSTD_isError(got) || got != size) return false;
    for (int y = 0; !direct && y < file.height; ++y) {
        std::memcpy(static_cast<unsigned char*>(rgba) + static_cast<std::ptrdiff_t>(pitch) * y,
                    packed.data() + row * static_cast<std::size_t>(y), row);
    }
    return true;
#else
    (void)file, (void)rgba, (void)pitch;
    return false;
#endif
}

void PictureDiskCache::Store(std::string_view svg, int requestWidth, int requestHeight,
                             const void* rgba, int width, int height, int pitch,
                             Stretch stretch) const {
#if HOPE_PICTURES_ON_DISK
    // The same side limits as in FindIn, so no picture is written that reading would refuse.
    if (dir_.empty() || width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) return;
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    const std::size_t size = row * static_cast<std::size_t>(height);
    std::string pixels;
    const char* source = static_cast<const char*>(rgba);
    // Padding at the row ends is dropped first, since the frame holds width * 4 bytes a row and is
    // compressed as one block.
    if (static_cast<std::size_t>(pitch) != row) {
        pixels.resize(size);
        for (int y = 0; y < height; ++y) {
            std::memcpy(pixels.data() + row * static_cast<std::size_t>(y),
                        source + static_cast<std::ptrdiff_t>(pitch) * y, row);
        }
        source = pixels.data();
    }
    Header header{};
    std::memcpy(header.magic, kMagic, sizeof kMagic);
    header.key = KeyOf(svg, rasterizer_, requestWidth, requestHeight, stretch, stretcher_);
    header.svgBytes = svg.size();
    header.requestWidth = requestWidth;
    header.requestHeight = requestHeight;
    header.width = width;
    header.height = height;

    // Sized for the worst case, so that compression cannot run out of room; the string is cut to
    // the real length afterwards.
    std::string file(sizeof header + ZSTD_compressBound(size), '\0');
    std::memcpy(file.data(), &header, sizeof header);
    ZSTD_CCtx* context = ZSTD_createCCtx();
    if (context == nullptr) return;
    ZSTD_CCtx_setParameter(context, ZSTD_c_compressionLevel, kCompressionLevel);
    // Decode relies on this: without the checksum in the frame, ZSTD_decompress would have none to
    // compare the pixels with.
    ZSTD_CCtx_setParameter(context, ZSTD_c_checksumFlag, 1);
    const std::size_t written = ZSTD_compress2(context, file.data() + sizeof header,
                                               file.size() - sizeof header, source, size);
    // Freed before the result is looked at, so the failure path releases it too.
    ZSTD_freeCCtx(context);
    if (ZSTD_isError(written)) return;
    file.resize(sizeof header + written);
    WriteFileAtomically(FileFor(svg, requestWidth, requestHeight, stretch), file);
#else
    (void)svg, (void)requestWidth, (void)requestHeight, (void)rgba, (void)width, (void)height,
        (void)pitch, (void)stretch;
#endif
}

}  // namespace hope
