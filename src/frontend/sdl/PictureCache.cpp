/*
 * Turns named picture files into SDL textures of the size asked for and keeps them within a byte
 * limit, the least recently used going first. SourceOf looks at a file, KeyFor makes a key of name
 * and size, and Get or Prefetch draws what index_ lacks and files it through Insert. Stretched,
 * Tinted and SolidInside then work from the texture pointer handed out. On a software renderer the
 * textures are streaming ones, listed in streaming_, whose pixels are read back instead of kept
 * twice. BeginFrame moves the frame counter by which stretched and tinted copies expire; renderer
 * calls stay on the calling thread, also while Prefetch's helpers decode.
 */
#include "frontend/sdl/PictureCache.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cctype>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <system_error>
#include <thread>

#include "frontend/sdl/DrawList.h"
#include "frontend/sdl/SvgSize.h"
#include "platform/CacheFiles.h"
#include "platform/Log.h"

namespace hope {

namespace {

// Larger textures than this are refused by many phone GPUs.
constexpr int kMaxSide = 4096;
// A stretched SVG is rasterized to cover its rectangle and shrunk, unless that would
// waste more than this factor of pixels; then it is rasterized to fit and stretched.
constexpr float kMaxCoverWaste = 4.0f;
// Threads that read pictures from the disk cache at once, this one included.
constexpr unsigned kPrefetchThreads = 4;

// The extension is compared in lower case, so "Sky.SVG" counts too. The lambda takes unsigned char
// because std::tolower is undefined for negative values.
bool IsSvg(const std::filesystem::path& path) {
    std::string ext = path.extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return ext == ".svg";
}

// ANDs the alpha byte of each pixel, every fourth from offset 3: one value below 255 clears a bit
// that nothing sets again, so 255 & 254 leaves 254 and the answer is false. No bytes at all count
// as opaque.
bool AllOpaque(const unsigned char* rgba, std::size_t bytes) {
    Uint8 all = 255;
    for (std::size_t a = 3; a < bytes; a += 4) all &= rgba[a];
    return all == 255;
}

// Whether every pixel of the surface is known to be opaque.
bool SurfaceOpaque(const SDL_Surface* surface) {
    // False here also means "not known": another pixel layout may hold alpha elsewhere than in
    // byte 3, and a surface that must be locked has no pixels to read yet.
    if (surface->format->format != SDL_PIXELFORMAT_RGBA32 || SDL_MUSTLOCK(surface)) return false;
    const std::size_t row = static_cast<std::size_t>(surface->w) * 4;
    for (int y = 0; y < surface->h; ++y) {
        // Rows are stepped by pitch but checked over width * 4 bytes only, as padding after a row
        // holds no pixels and could look transparent.
        const auto* line = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch;
        if (!AllOpaque(line, row)) return false;
    }
    return true;
}

// The surface's pixels when every one is opaque; otherwise none.
std::vector<unsigned char> OpaquePixelsOf(const SDL_Surface* surface) {
    std::vector<unsigned char> out;
    if (!SurfaceOpaque(surface)) return out;
    const std::size_t row = static_cast<std::size_t>(surface->w) * 4;
    out.resize(row * static_cast<std::size_t>(surface->h));
    for (int y = 0; y < surface->h; ++y) {
        // Rows are packed without the surface's padding, so the copy's pitch is exactly width * 4,
        // which Tinted relies on.
        std::memcpy(out.data() + row * static_cast<std::size_t>(y),
                    static_cast<const Uint8*>(surface->pixels) + y * surface->pitch, row);
    }
    return out;
}

// Finds a fully opaque row within two rows of each edge, so one soft row at the border is
// tolerated. For a height of 100 it tries rows 0 and 1 for the top, then 99 and 98 for the bottom.
// A value left negative means there is none, and a picture one row high may give row 0 for both.
PictureCache::SolidRows SolidRowsOf(const unsigned char* pixels, int width, int height,
                                    std::size_t pitch) {
    PictureCache::SolidRows rows;
    if (pixels == nullptr || width <= 0 || height <= 0) return rows;
    const std::size_t bytes = static_cast<std::size_t>(width) * 4;
    const auto solid = [&](int y) { return AllOpaque(pixels + pitch * y, bytes); };
    for (int y = 0; y < std::min(height, 2) && rows.top < 0; ++y) {
        if (solid(y)) rows.top = y;
    }
    for (int y = height - 1; y >= std::max(height - 2, 0) && rows.bottom < 0; --y) {
        if (solid(y)) rows.bottom = y;
    }
    return rows;
}

PictureCache::SolidRows SolidRowsOf(const SDL_Surface* surface) {
    if (surface->format->format != SDL_PIXELFORMAT_RGBA32 || SDL_MUSTLOCK(surface)) return {};
    return SolidRowsOf(static_cast<const unsigned char*>(surface->pixels), surface->w, surface->h,
                       static_cast<std::size_t>(surface->pitch));
}

// Rows shared among a few threads, each a band of its own; this thread takes the last.
template <typename Work>
void InBands(int rows, const Work& work) {
    constexpr int kRowsWorthAThread = 256;
    // Below 512 rows there is one band and no thread is started. 600 rows give 600 / 256 = 2
    // bands: a thread takes rows 0 to 299 and the caller 300 to 599.
    const int bands = std::clamp(rows / kRowsWorthAThread, 1, static_cast<int>(kPrefetchThreads));
    std::vector<std::thread> threads;
    int top = 0;
    try {
        for (int band = 0; band + 1 < bands; ++band) {
            const int bottom = rows * (band + 1) / bands;
            // The bounds are captured by value because top changes before the thread may have read
            // it. The work itself is only referred to, which holds because every thread is joined
            // before returning.
            threads.emplace_back([&work, top, bottom] { work(top, bottom); });
            // Moved on only once the thread has started. If starting it throws, top still marks
            // the first row nobody took, and the call after the catch covers everything from
            // there.
            top = bottom;
        }
    } catch (const std::system_error&) {
        // No more threads: this one does the rest.
    }
    work(top, rows);
    for (std::thread& t : threads) t.join();
}

// Returns null on failure. The surface stays the caller's to free either way.
SDL_Texture* MakeTexture(SDL_Renderer* renderer, SDL_Surface* surface) {
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
    if (texture != nullptr) {
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    }
    return texture;
}

}  // namespace

PictureCache::PictureCache(SDL_Renderer* renderer, std::filesystem::path contentDir, Log& log,
                           std::filesystem::path diskCache, std::size_t byteLimit)
    : renderer_(renderer),
      contentDir_(std::move(contentDir)),
      log_(log),
      byteLimit_(byteLimit),
      disk_(std::move(diskCache)) {
    SDL_RendererInfo info{};
    // A null renderer, or one whose info cannot be read, counts as not software. The flag decides
    // whether textures are made as readable streaming ones.
    software_ = renderer_ != nullptr && SDL_GetRendererInfo(renderer_, &info) == 0 &&
                (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

// A non-null result leaves the texture locked, and the caller must unlock it when done with the
// pixels. Null means nothing was locked. Only textures in streaming_ qualify, since a software
// renderer hands out their real pixels when locked.
const unsigned char* PictureCache::LockedPixels(SDL_Texture* texture, int& pitch) {
    if (!software_ || streaming_.count(texture) == 0) return nullptr;
    void* pixels = nullptr;
    if (SDL_LockTexture(texture, nullptr, &pixels, &pitch) != 0) return nullptr;
    return static_cast<const unsigned char*>(pixels);
}

// Finds a fully opaque rectangle around the texture's middle, or an empty one. It grows from the
// centre pixel, so a picture with a hole there gives nothing even if it is solid elsewhere.
SDL_Rect PictureCache::SolidInside(SDL_Texture* texture) {
    // An empty answer is remembered as well, so a texture without a solid middle is not locked and
    // searched again.
    if (auto found = solid_.find(texture); found != solid_.end()) return found->second;
    SDL_Rect inside{0, 0, 0, 0};
    Uint32 format = 0;
    int access = 0;
    int w = 0;
    int h = 0;
    int pitch = 0;
    void* locked = nullptr;
    // Small pictures cost little to blend: only large ones are worth the search. A software
    // renderer's pictures, and their stretched copies, are streaming textures to be read.
    constexpr int kLeastSide = 96;
    if (software_ && SDL_QueryTexture(texture, &format, &access, &w, &h) == 0 &&
        access == SDL_TEXTUREACCESS_STREAMING && format == SDL_PIXELFORMAT_RGBA32 &&
        w >= kLeastSide && h >= kLeastSide &&
        SDL_LockTexture(texture, nullptr, &locked, &pitch) == 0) {
        {
            const auto* pixels = static_cast<const unsigned char*>(locked);
            auto opaque = [&](int x, int y) {
                return pixels[static_cast<std::ptrdiff_t>(pitch) * y + x * 4 + 3] == 255;
            };
            // Each row's opaque run through the middle column, down and up from the middle.
            const int cx = w / 2;
            int top = h / 2;
            int bottom = h / 2;
            // Only the unbroken opaque stretch of the middle column is followed. Every row visited
            // below therefore has an opaque pixel at cx for its run to start from.
            if (opaque(cx, top)) {
                while (top > 0 && opaque(cx, top - 1)) --top;
                while (bottom + 1 < h && opaque(cx, bottom + 1)) ++bottom;
                std::vector<std::pair<int, int>> runs;
                int widest = 0;
                for (int y = top; y <= bottom; ++y) {
                    int l = cx;
                    int r = cx;
                    while (l > 0 && opaque(l - 1, y)) --l;
                    while (r + 1 < w && opaque(r + 1, y)) ++r;
                    // Runs are half open: the second value is one past the last opaque column, so
                    // second minus first is the width.
                    runs.emplace_back(l, r + 1);
                    widest = std::max(widest, r + 1 - l);
                }
                // Rows much narrower than the widest are a rounded corner's: left out, so
                // they do not narrow the whole rectangle.
                std::size_t first = 0;
                std::size_t last = runs.size();
                // At least nine tenths of the widest row, in whole numbers: with a widest of 200,
                // a run of 180 passes (1800 >= 1800) and 179 does not. Rows are dropped from the
                // two ends only; a narrow row between wide ones stays and narrows the result.
                auto wide = [&](std::size_t i) {
                    return (runs[i].second - runs[i].first) * 10 >= widest * 9;
                };
                while (first < last && !wide(first)) ++first;
                while (last > first && !wide(last - 1)) --last;
                int l = 0;
                int r = w;
                // The columns common to all remaining rows: runs [10, 190) and [14, 186) leave
                // [14, 186), 172 wide. Each run contains cx, so the common part cannot be empty
                // while a row remains.
                for (std::size_t i = first; i < last; ++i) {
                    l = std::max(l, runs[i].first);
                    r = std::min(r, runs[i].second);
                }
                if (last > first && r > l) {
                    inside = {l, top + static_cast<int>(first), r - l,
                              static_cast<int>(last - first)};
                }
            }
            SDL_UnlockTexture(texture);
        }
    }
    // A sliver saves nothing.
    if (inside.w < kLeastSide / 2 || inside.h < kLeastSide / 2) inside = {0, 0, 0, 0};
    solid_[texture] = inside;
    return inside;
}

// Decoded surfaces still held here belong to bitmaps that were loaded but not drawn since, as
// Rasterize takes a surface over when it uses it.
PictureCache::~PictureCache() {
    DropTextures();
    for (auto& [name, source] : sources_) {
        if (source.decoded != nullptr) SDL_FreeSurface(source.decoded);
    }
}

PictureCache::Source& PictureCache::SourceOf(const std::string& name, bool quiet) {
    // The file is examined only when its name is first asked for, and a failure is kept like a
    // success. A picture added to the folder later is not noticed under a name already asked for.
    auto [it, added] = sources_.try_emplace(name);
    Source& source = it->second;
    if (added) {
        source.path = contentDir_ / name;
        source.svg = IsSvg(source.path);
        std::error_code ec;
        if (!std::filesystem::is_regular_file(source.path, ec)) {
            source.problem = "is missing from " + contentDir_.string();
        } else if (source.svg) {
            ReadWholeFile(source.path, source.svgText);
            if (source.svgText.empty()) {
                source.problem = "is empty";
            } else if (ReadSvgSize(source.svgText, source.width, source.height)) {
                source.usable = true;
            } else if (SDL_Surface* natural = RasterizeSvg(source, 0, 0)) {
                // A size this cannot read: the rasterizer's own, once.
                source.width = natural->w;
                source.height = natural->h;
                source.usable = source.width > 0 && source.height > 0;
                // Only the size was wanted here; the picture is rasterized again at the size it is
                // drawn.
                SDL_FreeSurface(natural);
            }
            if (!source.usable && source.problem.empty()) {
                source.problem = std::string("could not be read: ") + IMG_GetError();
            }
            if (!source.usable) source.svgText.clear();
        } else {
            // The surface is kept after its size is read, so that the first Rasterize needs no
            // second load from the file.
            source.decoded = IMG_Load(source.path.c_str());
            if (source.decoded != nullptr && source.decoded->w > 0 && source.decoded->h > 0) {
                source.width = source.decoded->w;
                source.height = source.decoded->h;
                source.usable = true;
            } else {
                source.problem = std::string("could not be read: ") + IMG_GetError();
            }
        }
    }
    // A quiet question neither logs nor sets reported, so the first one that is not quiet still
    // gives the warning, once per name.
    if (!source.usable && !quiet && !source.reported) {
        source.reported = true;
        log_.Warning("Picture \"" + name + "\" " + source.problem + "; it is left out.");
    }
    return source;
}

// Tries the disk cache first and draws the SVG only when that fails. The caller owns the returned
// surface. svgsDrawn_ counts real drawings, not pictures read back from disk.
SDL_Surface* PictureCache::RasterizeSvg(const Source& source, int requestWidth, int requestHeight) {
    PictureDiskCache::Pixels kept;
    if (disk_.Load(source.svgText, requestWidth, requestHeight, kept)) {
        SDL_Surface* surface =
            SDL_CreateRGBSurfaceWithFormat(0, kept.width, kept.height, 32, SDL_PIXELFORMAT_RGBA32);
        if (surface != nullptr) {
            // Copied row by row because the cached pixels are tightly packed, while SDL may pad
            // the rows of its own surface.
            for (int y = 0; y < kept.height; ++y) {
                std::memcpy(static_cast<Uint8*>(surface->pixels) + y * surface->pitch,
                            kept.rgba.data() + static_cast<std::size_t>(y) * kept.width * 4,
                            static_cast<std::size_t>(kept.width) * 4);
            }
            return surface;
        }
    }
    SDL_Surface* surface = DrawSvg(source, requestWidth, requestHeight);
    if (surface != nullptr) ++svgsDrawn_;
    return surface;
}

// Draws the SVG and stores the result on disk for the next run of RasterizeSvg or Prefetch.
// Prefetch calls this from several threads at once, so the count in svgsDrawn_ is left to the
// callers.
SDL_Surface* PictureCache::DrawSvg(const Source& source, int requestWidth,
                                   int requestHeight) const {
    if (source.svgText.empty()) return nullptr;
    // The stream reads svgText in place without copying it, so the text must stay unchanged until
    // the stream is closed below.
    SDL_RWops* rw =
        SDL_RWFromConstMem(source.svgText.data(), static_cast<int>(source.svgText.size()));
    if (rw == nullptr) return nullptr;
    // One side given: the other follows the picture's proportions.
    SDL_Surface* surface = IMG_LoadSizedSVG_RW(rw, requestWidth, requestHeight);
    // The loader does not close the stream it is given, so it is closed here, whether or not the
    // drawing succeeded.
    SDL_RWclose(rw);
    if (surface == nullptr) return nullptr;
    if (surface->format->format == SDL_PIXELFORMAT_RGBA32 && SDL_MUSTLOCK(surface) == 0) {
        // Filed under the size requested, zero side included, not the size that came out, because
        // a later lookup knows only the request.
        disk_.Store(source.svgText, requestWidth, requestHeight, surface->pixels, surface->w,
                    surface->h, surface->pitch);
    }
    return surface;
}

// Picks the one side to ask the rasterizer for; the other is 0. A 100x50 picture for 400x100 has
// scales 4 and 2, within the waste limit, so width 400 is asked for and the 400x200 raster is
// shrunk. For 1000x50 the scales are 10 and 1, too wasteful, so height 50 is asked for and the
// 100x50 raster is stretched.
void PictureCache::SvgRequest(const Source& source, int width, int height, int& requestWidth,
                              int& requestHeight) {
    const float sx = static_cast<float>(width) / static_cast<float>(source.width);
    const float sy = static_cast<float>(height) / static_cast<float>(source.height);
    const bool cover = std::max(sx, sy) <= kMaxCoverWaste * std::min(sx, sy);
    const bool byWidth = cover ? sx >= sy : sx < sy;
    requestWidth = byWidth ? width : 0;
    requestHeight = byWidth ? 0 : height;
}

// Bitmaps get size 0x0 in the key, so one texture serves every size they are drawn at. Only SVGs
// have a texture per size.
PictureCache::Key PictureCache::KeyFor(const std::string& name, const Source& source,
                                       int pixelWidth, int pixelHeight) {
    int w = 0;
    int h = 0;
    if (source.svg) {
        w = pixelWidth;
        h = pixelHeight;
        const int side = std::max(w, h);
        // Both sides shrink by the same factor: 8192x100 becomes 4096x50. The lower bound of 1
        // matters for very thin pictures: 10000x1 would otherwise end with a height of 0.
        if (side > kMaxSide) {
            w = std::max(1, w * kMaxSide / side);
            h = std::max(1, h * kMaxSide / side);
        }
    }
    return {name, w, h};
}

// Works in three steps: this thread picks the SVGs not yet held, a few threads fill their pixels,
// and after the join this thread turns the pixels into textures and files them. Only SVGs are
// taken, as SourceOf already decodes a bitmap while looking at it.
void PictureCache::Prefetch(const std::vector<Request>& requests) {
    struct Job {
        const Source* source = nullptr;
        Key key;
        int requestWidth = 0;
        int requestHeight = 0;
        PictureDiskCache::File file;
        // Whether the disk cache had a file for this job. It may still fail to decode, in which
        // case ok stays false.
        bool found = false;
        // Where the pixels go: a software renderer's own texture, else a buffer that a
        // texture is made from here afterwards.
        SDL_Texture* texture = nullptr;
        // Points at whichever memory holds the result: the locked texture, the decoded buffer or
        // the drawn surface. The job does not own it separately.
        void* pixels = nullptr;
        int pitch = 0;
        PictureDiskCache::Pixels decoded;
        SDL_Surface* drawn = nullptr;  // not on disk: the SVG drawn afresh
        bool ok = false;
        bool opaque = false;
        SolidRows edges;
        // A stretched copy, read from the disk into a texture of its own: what it stretches
        // is then not needed.
        PictureDiskCache::Stretch stretch{0, 0};
    };
    std::vector<Job> jobs;
    std::vector<Job> stretches;
    for (const Request& r : requests) {
        if (r.name.empty() || r.width <= 0 || r.height <= 0) continue;
        Source& source = SourceOf(r.name, false);
        if (!source.usable || !source.svg) continue;
        Key key = KeyFor(r.name, source, r.width, r.height);
        if (software_ && r.stretchWidth > 0 && r.stretchHeight > 0 && r.stretchWidth <= kMaxSide &&
            r.stretchHeight <= kMaxSide) {
            const auto at = std::make_tuple(key, r.stretchWidth, r.stretchHeight);
            // With the stretched copy already held, neither the copy nor the picture behind it is
            // prepared.
            if (stretched_.count(at) != 0) continue;
            const bool twice = std::any_of(stretches.begin(), stretches.end(), [&](const Job& j) {
                return j.key == key && j.stretch.width == r.stretchWidth &&
                       j.stretch.height == r.stretchHeight;
            });
            if (twice) continue;
            Job job;
            job.source = &source;
            job.key = key;
            job.stretch = {r.stretchWidth, r.stretchHeight};
            // The disk entry of a copy is looked up by the request its picture would be rasterized
            // with, plus the stretched size. Stretched builds the same request, so each finds what
            // the other would.
            SvgRequest(source, std::get<1>(key), std::get<2>(key), job.requestWidth,
                       job.requestHeight);
            job.found = disk_.Find(source.svgText, job.requestWidth, job.requestHeight, job.file,
                                   job.stretch);
            // Found: the picture is not read for it. Not found, the picture is, and the
            // copy is stretched from it when drawn.
            if (job.found && job.file.width == r.stretchWidth &&
                job.file.height == r.stretchHeight) {
                stretches.push_back(std::move(job));
                continue;
            }
        }
        if (index_.count(key) != 0) continue;
        // The same picture may be requested twice in one list. A second job would make a second
        // texture for one key, and Insert would then lose track of the first.
        const bool twice =
            std::any_of(jobs.begin(), jobs.end(), [&key](const Job& j) { return j.key == key; });
        if (twice) continue;
        Job job;
        job.source = &source;
        job.key = key;
        SvgRequest(source, std::get<1>(key), std::get<2>(key), job.requestWidth, job.requestHeight);
        jobs.push_back(std::move(job));
    }
    if (jobs.empty() && stretches.empty()) return;

    // The files are small beside their pixels: read here, so that a software renderer's
    // textures can be made here and the pixels decompressed straight into them.
    for (Job& j : jobs) {
        j.found = disk_.Find(j.source->svgText, j.requestWidth, j.requestHeight, j.file);
    }
    // The stretched copies join only after the lookup loop above. That loop asks without a stretch
    // size and would replace their files with those of the unstretched pictures.
    jobs.insert(jobs.end(), std::make_move_iterator(stretches.begin()),
                std::make_move_iterator(stretches.end()));
    // What the disk lacks is drawn first, being the longest work; then the largest first,
    // so that the threads start on them while the rest of the textures are made.
    const auto bytes = [](const Job& j) {
        return j.found ? static_cast<std::size_t>(j.file.width) * j.file.height : 0;
    };
    // After this sort the vector must be neither reordered nor resized, as the threads work on its
    // elements by index.
    std::stable_sort(jobs.begin(), jobs.end(), [&bytes](const Job& a, const Job& b) {
        if (a.found != b.found) return !a.found;
        return bytes(a) > bytes(b);
    });

    // Decompressing, and drawing what the disk does not hold, is most of the work and
    // needs no renderer: it is shared among a few threads, each job as soon as its
    // texture is made.
    std::mutex readyLock;
    std::condition_variable readied;
    // The number of jobs, counted from the front, that may be started as far as textures go.
    // Without a software renderer the pixels go to buffers, so nothing needs waiting for.
    std::size_t ready = software_ ? 0 : jobs.size();
    std::atomic<std::size_t> next{0};
    auto work = [&] {
        // The atomic counter gives each index to exactly one thread, so a job's own fields need no
        // lock while it is worked on.
        for (std::size_t i = next++; i < jobs.size(); i = next++) {
            // A job that must be drawn needs no texture beforehand and starts at once. For the
            // others, taking the lock also makes the texture, pixels and pitch set by the calling
            // thread visible here.
            if (jobs[i].found) {
                std::unique_lock<std::mutex> lock(readyLock);
                readied.wait(lock, [&] { return ready > i; });
            }
            Job& j = jobs[i];
            if (j.texture != nullptr) {
                j.ok = PictureDiskCache::Decode(j.file, j.pixels, j.pitch);
            } else if (j.found) {
                j.decoded.width = j.file.width;
                j.decoded.height = j.file.height;
                j.decoded.rgba.resize(static_cast<std::size_t>(j.file.width) *
                                      static_cast<std::size_t>(j.file.height) * 4);
                j.pixels = j.decoded.rgba.data();
                j.pitch = j.file.width * 4;
                j.ok = PictureDiskCache::Decode(j.file, j.pixels, j.pitch);
            }
            if (!j.ok && j.stretch.width > 0) continue;  // stretched when drawn, as ever
            // Reached when the disk had no file or the file did not decode. From here pixels
            // points into the drawn surface, even if a texture was already locked for the job;
            // that texture is thrown away later.
            if (!j.ok) {
                j.drawn = DrawSvg(*j.source, j.requestWidth, j.requestHeight);
                j.ok = j.drawn != nullptr;
                if (!j.ok) continue;
                j.pixels = j.drawn->pixels;
                j.pitch = j.drawn->pitch;
            }
            // A drawn surface gives its own size, since the file's size is not filled in when
            // nothing was found.
            const int w = j.drawn != nullptr ? j.drawn->w : j.file.width;
            const int h = j.drawn != nullptr ? j.drawn->h : j.file.height;
            const auto* rows = static_cast<const unsigned char*>(j.pixels);
            j.opaque = true;
            for (int y = 0; y < h && j.opaque; ++y) {
                j.opaque = AllOpaque(rows + static_cast<std::ptrdiff_t>(j.pitch) * y,
                                     static_cast<std::size_t>(w) * 4);
            }
            j.edges = SolidRowsOf(rows, w, h, static_cast<std::size_t>(j.pitch));
        }
    };
    // One helper per job, up to the limit. This thread comes on top of them: it first makes the
    // textures, then takes jobs too.
    const unsigned helpers =
        std::min<unsigned>(kPrefetchThreads, static_cast<unsigned>(jobs.size()));
    std::vector<std::thread> threads;
    try {
        // Each thread receives a copy of the lambda, but its captures are references, so all
        // copies share the same counter and jobs. If starting one throws, those already running
        // carry on.
        for (unsigned i = 0; i < helpers; ++i) threads.emplace_back(work);
    } catch (const std::system_error&) {
        // No threads here (a browser without them): this thread does it all.
    }
    // Skipped altogether unless the renderer is a software one, because ready then already equals
    // the number of jobs.
    for (std::size_t i = 0; i < jobs.size() && ready < jobs.size(); ++i) {
        Job& j = jobs[i];
        // A job not found on disk gets no texture here, as its size is known only once it is
        // drawn.
        if (j.found) {
            j.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32,
                                          SDL_TEXTUREACCESS_STREAMING, j.file.width, j.file.height);
            if (j.texture != nullptr &&
                SDL_LockTexture(j.texture, nullptr, &j.pixels, &j.pitch) != 0) {
                // Without a locked texture the job falls back to a plain buffer, so texture is set
                // to null for the worker to see.
                SDL_DestroyTexture(j.texture);
                j.texture = nullptr;
            }
        }
        {
            // Raised under the lock so that a thread between testing ready and going to sleep
            // cannot miss the notification. It is raised for jobs without a texture as well, or
            // the jobs after them would never start.
            const std::lock_guard<std::mutex> lock(readyLock);
            ready = i + 1;
        }
        readied.notify_all();
    }
    work();
    // After the join no other thread touches the jobs, and the rest reads them without a lock.
    for (std::thread& t : threads) t.join();

    for (Job& j : jobs) {
        if (j.stretch.width > 0) {
            // Kept as Stretched keeps what it makes; a file that did not hold is no copy.
            if (j.texture == nullptr) continue;
            // The texture stayed locked while a thread wrote into it. It must be unlocked before
            // it is drawn or destroyed by this thread.
            SDL_UnlockTexture(j.texture);
            if (!j.ok) {
                SDL_DestroyTexture(j.texture);
                continue;
            }
            SDL_SetTextureBlendMode(j.texture, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(j.texture, SDL_ScaleModeLinear);
            // Stretched copies live in stretched_ alone: they are not in lru_ and do not count
            // towards bytes_. They go when they are no longer drawn.
            stretched_[std::make_tuple(j.key, j.stretch.width, j.stretch.height)] = {j.texture,
                                                                                     frame_};
            continue;
        }
        if (j.texture != nullptr) {
            SDL_UnlockTexture(j.texture);
            if (!j.ok || j.drawn != nullptr) {
                // The file did not hold: the texture goes, and one is made of the SVG drawn.
                SDL_DestroyTexture(j.texture);
                j.texture = nullptr;
            } else {
                SDL_SetTextureBlendMode(j.texture, SDL_BLENDMODE_BLEND);
                SDL_SetTextureScaleMode(j.texture, SDL_ScaleModeLinear);
                streaming_.insert(j.texture);
            }
        }
        if (!j.ok) continue;
        std::vector<unsigned char> pixels;
        if (j.texture == nullptr) {
            SDL_Surface* surface = j.drawn;
            if (surface == nullptr) {
                // Wraps the decoded buffer without copying it, so freeing the surface later leaves
                // the buffer alone. The buffer must outlive the making of the texture.
                surface = SDL_CreateRGBSurfaceWithFormatFrom(j.decoded.rgba.data(), j.decoded.width,
                                                             j.decoded.height, 32, j.pitch,
                                                             SDL_PIXELFORMAT_RGBA32);
            }
            if (surface == nullptr) continue;
            j.texture = NewTexture(surface);
            // Pixels are kept apart only for an opaque texture that cannot be read back itself. A
            // decoded buffer is moved rather than copied, which leaves its memory where the
            // surface still points.
            if (j.opaque && j.texture != nullptr && streaming_.count(j.texture) == 0) {
                pixels = j.drawn != nullptr ? OpaquePixelsOf(j.drawn) : std::move(j.decoded.rgba);
            }
            SDL_FreeSurface(surface);
            // Counted here and not in the worker, so that only the calling thread changes the
            // counter.
            if (j.drawn != nullptr) ++svgsDrawn_;
            if (j.texture == nullptr) continue;
        }
        ++rasterized_;
        // A streaming texture of a software renderer is its own pixels, read when tinted.
        Insert(j.key, j.texture, j.opaque, std::move(pixels), j.edges);
    }
    Evict();
}

// Enters a finished texture in every table that finds it, by pointer and by key. The cache owns
// the texture from here on. It does not check the limit; Get and Prefetch call Evict afterwards.
void PictureCache::Insert(const Key& key, SDL_Texture* texture, bool opaque,
                          std::vector<unsigned char> pixels, SolidRows edges) {
    keyOf_[texture] = key;
    if (edges.top >= 0 || edges.bottom >= 0) edges_[texture] = edges;
    // An entry in opaque_ promises pixels that Tinted can read. An empty buffer there means they
    // are read from the streaming texture itself.
    if (opaque && (!pixels.empty() || streaming_.count(texture) != 0)) {
        OpaquePixels& kept = opaque_[texture];
        SDL_QueryTexture(texture, nullptr, nullptr, &kept.width, &kept.height);
        kept.rgba = std::move(pixels);
    }
    int tw = 0;
    int th = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
    // Four bytes per pixel: 1024x512 counts as 2,097,152. Pixel copies kept for tinting, and the
    // tints made from them, are not counted.
    const std::size_t bytes = static_cast<std::size_t>(tw) * static_cast<std::size_t>(th) * 4;
    lru_.push_front({key, texture, bytes, frame_});
    // index_ holds list iterators, which stay valid while other entries come, go or move.
    index_[key] = lru_.begin();
    bytes_ += bytes;
}

// Makes a texture ready to be drawn and leaves the surface to the caller. On a software renderer
// it prefers a readable texture and records it in streaming_, which LockedPixels and Insert
// consult; if that cannot be made, an ordinary one does.
SDL_Texture* PictureCache::NewTexture(SDL_Surface* surface) {
    if (!software_ || surface->format->format != SDL_PIXELFORMAT_RGBA32 || SDL_MUSTLOCK(surface)) {
        return MakeTexture(renderer_, surface);
    }
    // A texture whose pixels can be read back and drawn in bands, the same pixels.
    SDL_Texture* texture = ReadableTextureOf(renderer_, surface);
    if (texture == nullptr) return MakeTexture(renderer_, surface);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    streaming_.insert(texture);
    return texture;
}

SDL_Texture* PictureCache::Rasterize(Source& source, int width, int height, bool& opaque,
                                     std::vector<unsigned char>& pixels, SolidRows& edges) {
    SDL_Surface* surface = nullptr;
    if (!source.svg) {
        surface = source.decoded != nullptr ? source.decoded : IMG_Load(source.path.c_str());
        // The surface is taken over and freed at the end, so the source must forget it. If the
        // texture is evicted and needed again, the file is loaded anew.
        source.decoded = nullptr;
    } else {
        int requestWidth = 0;
        int requestHeight = 0;
        SvgRequest(source, width, height, requestWidth, requestHeight);
        surface = RasterizeSvg(source, requestWidth, requestHeight);
    }
    if (surface == nullptr) return nullptr;
    // Edges and opacity are read from the surface before it is freed, as an ordinary texture
    // cannot be read back.
    edges = SolidRowsOf(surface);
    SDL_Texture* texture = NewTexture(surface);
    if (texture != nullptr && streaming_.count(texture) != 0) {
        // A streaming texture is read itself: no copy of its pixels is kept for tinting.
        opaque = SurfaceOpaque(surface);
    } else {
        pixels = OpaquePixelsOf(surface);
        opaque = !pixels.empty();
    }
    SDL_FreeSurface(surface);
    if (texture != nullptr) ++rasterized_;
    return texture;
}

// Returns the texture for this size, made on first use, or null if the picture cannot be had. The
// cache keeps ownership: the pointer holds only until the texture is released, which a later call
// that evicts can bring about.
SDL_Texture* PictureCache::Get(const std::string& name, int pixelWidth, int pixelHeight) {
    if (name.empty() || pixelWidth <= 0 || pixelHeight <= 0) return nullptr;
    Source& source = SourceOf(name, false);
    if (!source.usable) return nullptr;
    const Key key = KeyFor(name, source, pixelWidth, pixelHeight);
    const int w = std::get<1>(key);
    const int h = std::get<2>(key);
    if (auto found = index_.find(key); found != index_.end()) {
        // Moves the entry to the front without copying it, so the iterator stored in index_ still
        // points at it.
        lru_.splice(lru_.begin(), lru_, found->second);
        found->second->usedIn = frame_;
        return found->second->texture;
    }
    bool opaque = false;
    std::vector<unsigned char> pixels;
    SolidRows edges;
    SDL_Texture* texture = Rasterize(source, w, h, opaque, pixels, edges);
    if (texture == nullptr) {
        // Shares the reported flag with SourceOf, so a picture that fails every frame is logged
        // once.
        if (!source.reported) {
            source.reported = true;
            log_.Warning("Picture \"" + name + "\" could not be drawn: " + SDL_GetError());
        }
        return nullptr;
    }
    Insert(key, texture, opaque, std::move(pixels), edges);
    Evict();
    return texture;
}

// Only asks: it neither marks the texture as used nor moves it in lru_. The first question about a
// name still reads the file, through SourceOf, but without a warning.
bool PictureCache::Holds(const std::string& name, int pixelWidth, int pixelHeight) {
    if (name.empty() || pixelWidth <= 0 || pixelHeight <= 0) return false;
    Source& source = SourceOf(name, true);
    if (!source.usable) return false;
    return index_.count(KeyFor(name, source, pixelWidth, pixelHeight)) != 0;
}

// Destroys a texture with its tints and clears what is filed under its pointer, since a later
// texture may get the same address. Callers must take the entry out of lru_, index_ and bytes_
// themselves. Stretched copies stay, being filed by key.
void PictureCache::Release(SDL_Texture* texture) {
    keyOf_.erase(texture);
    solid_.erase(texture);
    streaming_.erase(texture);
    edges_.erase(texture);
    if (auto found = opaque_.find(texture); found != opaque_.end()) {
        for (const Tint& tint : found->second.tints) {
            SDL_DestroyTexture(tint.texture);
            ++released_;
        }
        opaque_.erase(found);
    }
    SDL_DestroyTexture(texture);
    ++released_;
}

void PictureCache::BeginFrame() {
    ++frame_;
    for (auto it = stretched_.begin(); it != stretched_.end();) {
        // Drops what the previous frame did not use. With frame_ now 10, a copy last used in 9
        // stays and one last used in 8 goes.
        if (it->second.usedIn + 1 < frame_) {
            SDL_DestroyTexture(it->second.texture);
            ++released_;
            it = stretched_.erase(it);
        } else {
            ++it;
        }
    }
    // A picture the last frame drew only through its stretched copies is not needed while
    // they are; kept, a window's large stretched pictures would be held twice.
    for (const auto& [at, copy] : stretched_) {
        if (copy.usedIn + 1 != frame_) continue;
        const auto found = index_.find(std::get<0>(at));
        // Skipped if the picture itself was also drawn last frame. Once it is released,
        // StretchedKept still finds the copy by name and size.
        if (found == index_.end() || found->second->usedIn + 1 >= frame_) continue;
        // The list iterator is copied out first, because erasing found from index_ would take it
        // away while the list entry still has to be removed.
        const auto entry = found->second;
        Release(entry->texture);
        bytes_ -= entry->bytes;
        index_.erase(found);
        lru_.erase(entry);
    }
    for (auto& [texture, kept] : opaque_) {
        auto& tints = kept.tints;
        for (auto it = tints.begin(); it != tints.end();) {
            // Tints follow the same rule as stretched copies: a whole frame without use ends them,
            // though the picture they came from stays.
            if (it->usedIn + 1 < frame_) {
                SDL_DestroyTexture(it->texture);
                ++released_;
                it = tints.erase(it);
            } else {
                ++it;
            }
        }
    }
}

// Returns a copy of a cached SVG texture stretched to exactly this size, from memory, from disk or
// made now. Null comes back for a texture that Insert did not file, a bitmap, a side out of range
// or a failure, and the caller must then manage without a copy.
SDL_Texture* PictureCache::Stretched(SDL_Texture* texture, int width, int height) {
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) return nullptr;
    const auto key = keyOf_.find(texture);
    if (key == keyOf_.end()) return nullptr;
    const auto at = std::make_tuple(key->second, width, height);
    if (auto found = stretched_.find(at); found != stretched_.end()) {
        found->second.usedIn = frame_;
        return found->second.texture;
    }
    const auto source = sources_.find(std::get<0>(key->second));
    if (source == sources_.end() || !source->second.svg) return nullptr;
    int requestWidth = 0;
    int requestHeight = 0;
    // Rebuilds the request the texture was rasterized with from its key, so the disk lookup and
    // any new drawing concern the same raster.
    SvgRequest(source->second, std::get<1>(key->second), std::get<2>(key->second), requestWidth,
               requestHeight);
    const std::string& svg = source->second.svgText;
    const PictureDiskCache::Stretch size{width, height};
    PictureDiskCache::File file;
    if (software_ && disk_.Find(svg, requestWidth, requestHeight, file, size)) {
        // Stretched before, and kept.
        SDL_Texture* kept = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32,
                                              SDL_TEXTUREACCESS_STREAMING, width, height);
        void* into = nullptr;
        int intoPitch = 0;
        if (kept != nullptr && SDL_LockTexture(kept, nullptr, &into, &intoPitch) == 0) {
            const bool whole = PictureDiskCache::Decode(file, into, intoPitch);
            SDL_UnlockTexture(kept);
            if (whole) {
                SDL_SetTextureBlendMode(kept, SDL_BLENDMODE_BLEND);
                SDL_SetTextureScaleMode(kept, SDL_ScaleModeLinear);
                stretched_[at] = {kept, frame_};
                return kept;
            }
        }
        // The file did not decode in full or the texture could not be locked. The copy is then
        // made afresh below.
        if (kept != nullptr) SDL_DestroyTexture(kept);
    }
    // A software renderer's texture is the raster itself; any other is drawn again.
    int pitch = 0;
    SDL_Surface* raster = nullptr;
    if (const unsigned char* pixels = LockedPixels(texture, pitch)) {
        int tw = 0;
        int th = 0;
        SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
        // The surface only refers to the texture's pixels, so the texture stays locked until the
        // stretching is over.
        raster = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<unsigned char*>(pixels), tw, th, 32,
                                                    pitch, SDL_PIXELFORMAT_RGBA32);
        // Unlocked here because locked will be false below, and the unlock at the end is then
        // skipped.
        if (raster == nullptr) SDL_UnlockTexture(texture);
    }
    const bool locked = raster != nullptr;
    if (raster == nullptr) raster = RasterizeSvg(source->second, requestWidth, requestHeight);
    if (raster == nullptr) return nullptr;
    SDL_Texture* made = nullptr;
    void* into = nullptr;
    int intoPitch = 0;
    if (software_ && raster->format->format == SDL_PIXELFORMAT_RGBA32) {
        // Stretched straight into the texture that is drawn.
        made = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING,
                                 width, height);
        if (made != nullptr && SDL_LockTexture(made, nullptr, &into, &intoPitch) != 0) {
            SDL_DestroyTexture(made);
            made = nullptr;
        }
    }
    // With made locked, this surface is a view of its memory and the stretch writes straight into
    // the texture. Otherwise it is a buffer of the raster's own format, from which a texture is
    // made afterwards.
    SDL_Surface* stretched =
        made != nullptr
            ? SDL_CreateRGBSurfaceWithFormatFrom(into, width, height, 32, intoPitch,
                                                 SDL_PIXELFORMAT_RGBA32)
            : SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, raster->format->format);
    const bool done =
        stretched != nullptr && SDL_SoftStretchLinear(raster, nullptr, stretched, nullptr) == 0;
    if (made != nullptr) {
        // Stored before unlocking, as the pointer into the texture is valid only while it is
        // locked.
        if (done)
            disk_.Store(svg, requestWidth, requestHeight, into, width, height, intoPitch, size);
        SDL_UnlockTexture(made);
        if (done) {
            SDL_SetTextureBlendMode(made, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(made, SDL_ScaleModeLinear);
        } else {
            SDL_DestroyTexture(made);
            made = nullptr;
        }
    } else if (done) {
        made = MakeTexture(renderer_, stretched);
    }
    if (stretched != nullptr) SDL_FreeSurface(stretched);
    // The raster may be a view of the source texture, so it is freed before that texture is
    // unlocked.
    SDL_FreeSurface(raster);
    if (locked) SDL_UnlockTexture(texture);
    if (made == nullptr) return nullptr;
    stretched_[at] = {made, frame_};
    return made;
}

// Finds a stretched copy from the picture's name and size without needing its texture, so it works
// after BeginFrame has released the picture. It makes nothing, but a hit counts as use and keeps
// the copy for the next frame.
SDL_Texture* PictureCache::StretchedKept(const std::string& name, int pixelWidth, int pixelHeight,
                                         int width, int height) {
    if (stretched_.empty() || name.empty() || pixelWidth <= 0 || pixelHeight <= 0) return nullptr;
    const Source& source = SourceOf(name, false);
    if (!source.usable) return nullptr;
    const auto found = stretched_.find(
        std::make_tuple(KeyFor(name, source, pixelWidth, pixelHeight), width, height));
    if (found == stretched_.end()) return nullptr;
    found->second.usedIn = frame_;
    return found->second.texture;
}

// Returns a copy of an opaque texture with each colour channel multiplied by r, g and b. Null
// comes back if the texture is not in opaque_ or a texture cannot be made or locked. The copy
// belongs to the cache and goes with its picture, or sooner if unused.
SDL_Texture* PictureCache::Tinted(SDL_Texture* opaque, std::uint8_t r, std::uint8_t g,
                                  std::uint8_t b) {
    auto found = opaque_.find(opaque);
    if (found == opaque_.end()) return nullptr;
    OpaquePixels& kept = found->second;
    for (Tint& tint : kept.tints) {
        if (tint.r == r && tint.g == g && tint.b == b) {
            tint.usedIn = frame_;
            return tint.texture;
        }
    }
    // Written in place, row by row: a whole screen's sky is tinted on the way to the first
    // frame. Each channel goes through a table of its 256 products.
    SDL_Texture* texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32,
                                             SDL_TEXTUREACCESS_STREAMING, kept.width, kept.height);
    if (texture == nullptr) return nullptr;
    // Every pixel is opaque, so the copy can overwrite what is beneath it instead of being
    // blended.
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    std::array<std::array<unsigned char, 256>, 3> times{};
    const unsigned mod[3] = {r, g, b};
    for (std::size_t c = 0; c < 3; ++c) {
        for (unsigned v = 0; v < 256; ++v) {
            // Rounds down: a value of 200 under a tint of 128 gives 25600 / 255 = 100. A tint of
            // 255 leaves each value as it was.
            times[c][v] = static_cast<unsigned char>(v * mod[c] / 255u);
        }
    }
    void* locked = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(texture, nullptr, &locked, &pitch) != 0) {
        SDL_DestroyTexture(texture);
        return nullptr;
    }
    int fromPitch = kept.width * 4;
    const unsigned char* pixels = kept.rgba.data();
    // No kept pixels means the source is a streaming texture: it is locked, and fromPitch becomes
    // the pitch of that texture.
    if (kept.rgba.empty()) pixels = LockedPixels(opaque, fromPitch);
    if (pixels == nullptr) {
        SDL_UnlockTexture(texture);
        SDL_DestroyTexture(texture);
        return nullptr;
    }
    const std::size_t row = static_cast<std::size_t>(kept.width) * 4;
    // Each band writes rows of its own and only reads the tables and the source, so the threads
    // need no lock. They are joined before the textures are unlocked.
    InBands(kept.height, [&](int top, int bottom) {
        for (int y = top; y < bottom; ++y) {
            const unsigned char* from = pixels + static_cast<std::ptrdiff_t>(fromPitch) * y;
            unsigned char* to =
                static_cast<unsigned char*>(locked) + static_cast<std::ptrdiff_t>(pitch) * y;
            for (std::size_t i = 0; i < row; i += 4) {
                to[i] = times[0][from[i]];
                to[i + 1] = times[1][from[i + 1]];
                to[i + 2] = times[2][from[i + 2]];
                to[i + 3] = from[i + 3];
            }
        }
    });
    SDL_UnlockTexture(texture);
    // The same test as for locking above, so the source is unlocked exactly when it was locked
    // here.
    if (kept.rgba.empty()) SDL_UnlockTexture(opaque);
    kept.tints.push_back({texture, r, g, b, frame_});
    return texture;
}

// Frees pictures and stretched copies last used before the given frame, whatever the byte limit:
// for frame 7, one used in 7 stays and one used in 6 goes.
void PictureCache::LetGoOfPicturesUnusedSince(std::uint64_t frame) {
    DropStretchedUnusedSince(frame);
    for (auto it = lru_.begin(); it != lru_.end();) {
        if (it->usedIn >= frame) {
            ++it;
            continue;
        }
        Release(it->texture);
        bytes_ -= it->bytes;
        index_.erase(it->key);
        it = lru_.erase(it);
    }
}

void PictureCache::Evict() {
    // The texture just made is never evicted: it is about to be drawn.
    while (bytes_ > byteLimit_ && lru_.size() > 1) {
        Entry& last = lru_.back();
        Release(last.texture);
        bytes_ -= last.bytes;
        index_.erase(last.key);
        lru_.pop_back();
    }
}

// Width divided by height, so 200x100 gives 2. When it returns false, aspect is left as the caller
// set it.
bool PictureCache::Aspect(const std::string& name, float& aspect) {
    if (name.empty()) return false;
    const Source& source = SourceOf(name, false);
    if (!source.usable) return false;
    aspect = static_cast<float>(source.width) / static_cast<float>(source.height);
    return true;
}

// Means that the file can be used as a picture, not merely that it is there. An unusable one is
// not logged.
bool PictureCache::Exists(const std::string& name) {
    return !name.empty() && SourceOf(name, true).usable;
}

void PictureCache::DropStretchedUnusedSince(std::uint64_t frame) {
    for (auto it = stretched_.begin(); it != stretched_.end();) {
        if (it->second.usedIn >= frame) {
            ++it;
            continue;
        }
        SDL_DestroyTexture(it->second.texture);
        ++released_;
        it = stretched_.erase(it);
    }
}

void PictureCache::DropTextures() {
    // No copy can have been used later than frame_, so asking for frame_ + 1 drops every one.
    DropStretchedUnusedSince(frame_ + 1);
    // Release leaves the list alone, so it can be walked here and cleared afterwards with index_
    // and bytes_. What sources_ holds is kept, and SVGs can be drawn again without reading their
    // files.
    for (Entry& entry : lru_) Release(entry.texture);
    lru_.clear();
    index_.clear();
    bytes_ = 0;
}

}  // namespace hope
