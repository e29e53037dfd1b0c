/*
 * Turns picture files into SDL textures on demand and keeps the recently used ones within a byte
 * limit. A name is looked up on disk once, and the result, good or bad, is remembered in sources_.
 * Get then finds a texture by name and size through index_, or has Rasterize make one and puts it
 * at the front of lru_. An SVG gets a texture for each size asked for, while another picture has a
 * single one. lru_, index_ and bytes_ describe the same set of textures and have to change
 * together.
 */
#include "backend/sdl/PictureCache.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>
#include <system_error>

#include "platform/Log.h"

namespace hope {

namespace {

// Larger textures than this are refused by many phone GPUs.
constexpr int kMaxSide = 4096;
// A stretched SVG is rasterized to cover its rectangle and shrunk, unless that would
// waste more than this factor of pixels; then it is rasterized to fit and stretched.
constexpr float kMaxCoverWaste = 4.0f;

// The extension is compared in lower case, so "Map.SVG" counts too. Going through unsigned char
// matters because tolower is undefined for negative char values.
bool IsSvg(const std::filesystem::path& path) {
    std::string ext = path.extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return ext == ".svg";
}

// The surface stays the caller's to free. Linear scaling smooths textures drawn at a size other
// than their own.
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
                           std::size_t byteLimit)
    : renderer_(renderer), contentDir_(std::move(contentDir)), log_(log), byteLimit_(byteLimit) {}

PictureCache::~PictureCache() {
    // Textures have to go while their renderer still exists, so the renderer must outlive the
    // cache.
    DropTextures();
    for (auto& [name, source] : sources_) {
        if (source.decoded != nullptr) SDL_FreeSurface(source.decoded);
    }
}

// Loads a name on its first use and answers from memory after that, so a file that was missing
// then stays unusable even if it appears later.
PictureCache::Source& PictureCache::SourceOf(const std::string& name, bool quiet) {
    auto [it, added] = sources_.try_emplace(name);
    Source& source = it->second;
    if (added) {
        source.path = contentDir_ / name;
        source.svg = IsSvg(source.path);
        // With an error code the check does not throw; a path that cannot be examined counts as
        // missing.
        std::error_code ec;
        if (!std::filesystem::is_regular_file(source.path, ec)) {
            source.problem = "is missing from " + contentDir_.string();
        } else if (source.svg) {
            std::ifstream in(source.path, std::ios::binary);
            source.svgText.assign(std::istreambuf_iterator<char>(in), {});
            // SDL gives no stream over zero bytes, and an empty file is no picture anyway.
            SDL_RWops* rw = source.svgText.empty()
                                ? nullptr
                                : SDL_RWFromConstMem(source.svgText.data(),
                                                     static_cast<int>(source.svgText.size()));
            // Drawn once at its own size just to learn width and height. The text is what stays,
            // since each requested size is drawn from it again.
            SDL_Surface* natural = rw != nullptr ? IMG_LoadSVG_RW(rw) : nullptr;
            if (rw != nullptr) SDL_RWclose(rw);
            // IMG_GetError reads SDL's error slot, so setting it here puts this reason into the
            // message below.
            if (rw == nullptr) SDL_SetError("the file is empty");
            if (natural != nullptr && natural->w > 0 && natural->h > 0) {
                source.width = natural->w;
                source.height = natural->h;
                source.usable = true;
            } else {
                source.problem = std::string("could not be read: ") + IMG_GetError();
                source.svgText.clear();
            }
            if (natural != nullptr) SDL_FreeSurface(natural);
        } else {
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
    // A quiet lookup leaves reported unset, so a later ordinary lookup of the same name still logs
    // the problem, once.
    if (!source.usable && !quiet && !source.reported) {
        source.reported = true;
        log_.Warning("Picture \"" + name + "\" " + source.problem + "; it is left out.");
    }
    return source;
}

SDL_Texture* PictureCache::Rasterize(Source& source, int width, int height) {
    SDL_Surface* surface = nullptr;
    if (!source.svg) {
        surface = source.decoded != nullptr ? source.decoded : IMG_Load(source.path.c_str());
        // The surface now belongs to this call and is freed below, so the source must forget it or
        // the destructor would free it again. If the texture is evicted and wanted later, the file
        // is loaded anew.
        source.decoded = nullptr;
    } else {
        const float sx = static_cast<float>(width) / static_cast<float>(source.width);
        const float sy = static_cast<float>(height) / static_cast<float>(source.height);
        // For a 100x100 SVG, a 200x100 target gives scales 2 and 1, within the factor, so it is
        // drawn by width at 200x200 and shrunk. A 500x100 target gives 5 and 1, too wasteful, so
        // it is drawn by height at 100x100 and stretched.
        const bool cover = std::max(sx, sy) <= kMaxCoverWaste * std::min(sx, sy);
        const bool byWidth = cover ? sx >= sy : sx < sy;
        SDL_RWops* rw =
            SDL_RWFromConstMem(source.svgText.data(), static_cast<int>(source.svgText.size()));
        // One side given: the other follows the picture's proportions.
        surface = byWidth ? IMG_LoadSizedSVG_RW(rw, width, 0) : IMG_LoadSizedSVG_RW(rw, 0, height);
        SDL_RWclose(rw);
    }
    if (surface == nullptr) return nullptr;
    SDL_Texture* texture = MakeTexture(renderer_, surface);
    SDL_FreeSurface(surface);
    if (texture != nullptr) ++rasterized_;
    return texture;
}

// Returns null when there is nothing to draw. The cache keeps ownership of the texture, and a
// later Get or DropTextures may destroy it, so the pointer is not for keeping.
SDL_Texture* PictureCache::Get(const std::string& name, int pixelWidth, int pixelHeight) {
    if (name.empty() || pixelWidth <= 0 || pixelHeight <= 0) return nullptr;
    Source& source = SourceOf(name, false);
    if (!source.usable) return nullptr;
    // Both stay 0 for a picture that is no SVG, so requests of any size share one key and one
    // texture.
    int w = 0;
    int h = 0;
    if (source.svg) {
        w = pixelWidth;
        h = pixelHeight;
        const int side = std::max(w, h);
        if (side > kMaxSide) {
            // Both sides shrink by the same ratio: 8192x2048 becomes 4096x1024. The floor of 1
            // keeps a very thin picture from rounding to nothing.
            w = std::max(1, w * kMaxSide / side);
            h = std::max(1, h * kMaxSide / side);
        }
    }
    const Key key{name, w, h};
    if (auto found = index_.find(key); found != index_.end()) {
        // Splicing moves the entry to the front without invalidating the iterator that index_
        // holds.
        lru_.splice(lru_.begin(), lru_, found->second);
        return found->second->texture;
    }
    SDL_Texture* texture = Rasterize(source, w, h);
    if (texture == nullptr) {
        if (!source.reported) {
            source.reported = true;
            log_.Warning("Picture \"" + name + "\" could not be drawn: " + SDL_GetError());
        }
        return nullptr;
    }
    int tw = 0;
    int th = 0;
    // The real size is asked for because an SVG's second side follows its proportions and may
    // differ from the key. At 4 bytes a pixel, 256x128 counts as 131072.
    SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
    const std::size_t bytes = static_cast<std::size_t>(tw) * static_cast<std::size_t>(th) * 4;
    lru_.push_front({key, texture, bytes});
    index_[key] = lru_.begin();
    bytes_ += bytes;
    Evict();
    return texture;
}

// Removes from the back, where the least recently used entries are. A single texture above the
// limit therefore stays until another is made.
void PictureCache::Evict() {
    // The texture just made is never evicted: it is about to be drawn.
    while (bytes_ > byteLimit_ && lru_.size() > 1) {
        Entry& last = lru_.back();
        SDL_DestroyTexture(last.texture);
        bytes_ -= last.bytes;
        // The key is read through a reference into the list, so the entry is popped last.
        index_.erase(last.key);
        lru_.pop_back();
    }
}

// Width over height, so 200x100 gives 2. It makes no texture, and on false leaves aspect
// untouched.
bool PictureCache::Aspect(const std::string& name, float& aspect) {
    if (name.empty()) return false;
    const Source& source = SourceOf(name, false);
    if (!source.usable) return false;
    aspect = static_cast<float>(source.width) / static_cast<float>(source.height);
    return true;
}

bool PictureCache::Exists(const std::string& name) {
    return !name.empty() && SourceOf(name, true).usable;
}

// The sources stay, so the next Get makes its texture again without repeating the file checks.
void PictureCache::DropTextures() {
    for (Entry& entry : lru_) SDL_DestroyTexture(entry.texture);
    lru_.clear();
    index_.clear();
    bytes_ = 0;
}

}  // namespace hope
