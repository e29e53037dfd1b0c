#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <list>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include <SDL2/SDL_rect.h>

#include "frontend/sdl/PictureDiskCache.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace hope {

class Log;

// The pictures under content/, as textures of one renderer. An SVG is rasterized for the
// pixel size it is drawn at, so it stays sharp at any window size; a PNG is loaded once at
// its own size and scaled when drawn. The least recently drawn textures go once their
// memory passes the limit. A picture that is missing or does not load is reported once
// and is then drawn as nothing. An SVG's size is read from its text; what it looks like
// at a size comes from the disk cache when that holds it, so a start draws no SVG twice.
class PictureCache {
  public:
    // diskCache empty: every picture is rasterized afresh.
    PictureCache(SDL_Renderer* renderer, std::filesystem::path contentDir, Log& log,
                 std::filesystem::path diskCache = {},
                 std::size_t byteLimit = std::size_t{256} << 20);
    ~PictureCache();
    PictureCache(const PictureCache&) = delete;
    PictureCache& operator=(const PictureCache&) = delete;

    // A texture for drawing the picture over that many pixels; null when there is none.
    SDL_Texture* Get(const std::string& name, int pixelWidth, int pixelHeight);
    // Whether the picture drawn over that many pixels is held now, made already.
    bool Holds(const std::string& name, int pixelWidth, int pixelHeight);
    // What a frame is about to draw: every picture at its pixel size.
    struct Request {
        std::string name;
        int width = 0;
        int height = 0;
        // Where it will be drawn stretched to a rectangle of this size (0: as it is): the
        // stretched copy, when the disk holds one, is all that frame needs of it.
        int stretchWidth = 0;
        int stretchHeight = 0;
    };
    // Makes the textures of those the disk cache holds, reading them several at a time;
    // the rest are made when drawn, as always.
    void Prefetch(const std::vector<Request>& requests);

    // Whether every pixel of a texture made here is fully opaque: such a picture is the
    // same drawn blended or copied, and copying is much quicker.
    bool Opaque(SDL_Texture* texture) const { return opaque_.count(texture) != 0; }
    // The outermost rows of a texture made here that are fully opaque, within a row of its
    // top and bottom edges (rasterizing rounds a side up, leaving a last row part covered);
    // -1 where there is none. A backdrop can be carried on past its edge with such a row.
    struct SolidRows {
        int top = -1;
        int bottom = -1;
    };
    SolidRows EdgeRows(SDL_Texture* texture) const {
        auto found = edges_.find(texture);
        return found != edges_.end() ? found->second : SolidRows{};
    }
    // The largest rectangle of a picture made here, found around its middle, whose every
    // pixel is fully opaque (a card's face inside its rounded frame); w 0 where there is
    // none worth having. Found once a texture, from a software renderer's pixels.
    SDL_Rect SolidInside(SDL_Texture* texture);
    // An opaque texture with its colour already multiplied in, as SDL multiplies it when
    // drawing (each channel times the colour, over 255): drawn at its own size without a
    // colour, it is a plain copy of the same pixels. Kept while frames keep asking for it.
    SDL_Texture* Tinted(SDL_Texture* opaque, std::uint8_t r, std::uint8_t g, std::uint8_t b);
    // An SVG texture stretched to width x height the way SDL's software renderer stretches
    // a texture it draws at another size (linear, into a surface of the texture's format),
    // so that drawing it at that size unstretched gives the same pixels at less cost.
    // Null for a texture that is not such a picture. Kept while frames keep asking for it.
    SDL_Texture* Stretched(SDL_Texture* texture, int width, int height);
    // The stretched copy of the picture as Get(name, pixelWidth, pixelHeight) and then
    // Stretched(.., width, height) made it, when one is held; null otherwise. Asked first, it
    // spares the picture itself: a picture only its stretched copy draws goes.
    SDL_Texture* StretchedKept(const std::string& name, int pixelWidth, int pixelHeight, int width,
                               int height);
    // A frame begins: tinted and stretched textures the last frame did not use go, and so
    // do pictures it drew only through their stretched copies (made again when asked for).
    void BeginFrame();
    // The frame now being drawn, counted by BeginFrame.
    std::uint64_t Frame() const { return frame_; }
    // Every picture no frame has drawn since that one goes (Frame() + 1: every picture):
    // after the window changed size, those rasterized for the old size.
    void LetGoOfPicturesUnusedSince(std::uint64_t frame);

    // Pictures made when the game was built, read when the disk cache has not got one.
    void SeedFrom(std::filesystem::path dir) { disk_.SeedFrom(std::move(dir)); }

    // Width over height of the picture as drawn; false when there is no such picture.
    bool Aspect(const std::string& name, float& aspect);
    // Whether the picture exists, asked without a warning: optional pictures.
    bool Exists(const std::string& name);

    // The textures die with a lost graphics device; they are made again when drawn.
    void DropTextures();
    // Textures made, and of those the SVGs that had to be drawn (not found on disk).
    std::size_t Rasterized() const { return rasterized_; }
    std::size_t SvgsDrawn() const { return svgsDrawn_; }
    // Textures let go of so far: one made later may reuse the address of one let go.
    std::uint64_t Released() const { return released_; }
    // The bytes of the pictures held.
    std::size_t Bytes() const { return bytes_; }

  private:
    struct Source {
        std::filesystem::path path;
        bool usable = false;
        bool svg = false;
        std::string svgText;  // SVG files are small: kept to rasterize again at new sizes
        SDL_Surface* decoded = nullptr;  // a PNG read for its size, until it is a texture
        int width = 0;                   // natural size
        int height = 0;
        std::string problem;
        bool reported = false;
    };
    using Key = std::tuple<std::string, int, int>;
    struct Entry {
        Key key;
        SDL_Texture* texture = nullptr;
        std::size_t bytes = 0;
        std::uint64_t usedIn = 0;  // the last frame that drew it
    };

    Source& SourceOf(const std::string& name, bool quiet);
    static Key KeyFor(const std::string& name, const Source& source, int pixelWidth,
                      int pixelHeight);
    // The one side an SVG is rasterized for to be drawn over width x height pixels.
    static void SvgRequest(const Source& source, int width, int height, int& requestWidth,
                           int& requestHeight);
    // opaque: every pixel of the texture is; pixels, kept for tinting, are then its pixels
    // (none for a streaming texture, which is read itself).
    void Insert(const Key& key, SDL_Texture* texture, bool opaque,
                std::vector<unsigned char> pixels, SolidRows edges);
    // opaque: whether every pixel is; pixels: then its pixels, unless the texture is
    // streaming (and read itself).
    SDL_Texture* Rasterize(Source& source, int width, int height, bool& opaque,
                           std::vector<unsigned char>& pixels, SolidRows& edges);
    // A texture of the surface's pixels: on a software renderer a streaming one.
    SDL_Texture* NewTexture(SDL_Surface* surface);
    void Release(SDL_Texture* texture);
    // The SVG drawn for a request of one side (the other 0) or none (its own size).
    SDL_Surface* RasterizeSvg(const Source& source, int requestWidth, int requestHeight);
    // The SVG rasterized and stored on disk, touching nothing else here: for any thread.
    SDL_Surface* DrawSvg(const Source& source, int requestWidth, int requestHeight) const;
    // A software renderer's streaming texture's pixels, locked until Unlock; null for
    // any other texture.
    const unsigned char* LockedPixels(SDL_Texture* texture, int& pitch);
    void Evict();
    // Stretched copies no frame has drawn since that one go.
    void DropStretchedUnusedSince(std::uint64_t frame);

    SDL_Renderer* renderer_;
    // A software renderer's textures are surfaces in memory: pictures are decompressed
    // straight into them, and read back from them to be tinted or stretched.
    bool software_ = false;
    std::set<SDL_Texture*> streaming_;
    std::map<SDL_Texture*, SDL_Rect> solid_;
    std::filesystem::path contentDir_;
    Log& log_;
    std::size_t byteLimit_;
    std::size_t bytes_ = 0;
    std::size_t rasterized_ = 0;
    std::size_t svgsDrawn_ = 0;
    std::uint64_t released_ = 0;
    PictureDiskCache disk_;
    std::map<std::string, Source> sources_;
    std::list<Entry> lru_;  // most recent first
    std::map<Key, std::list<Entry>::iterator> index_;
    struct Tint {
        SDL_Texture* texture = nullptr;
        std::uint8_t r = 255, g = 255, b = 255;
        std::uint64_t usedIn = 0;  // frame
    };
    struct OpaquePixels {
        std::vector<unsigned char> rgba;
        int width = 0;
        int height = 0;
        std::vector<Tint> tints;
    };
    std::uint64_t frame_ = 0;
    std::map<SDL_Texture*, Key> keyOf_;
    struct StretchedEntry {
        SDL_Texture* texture = nullptr;
        std::uint64_t usedIn = 0;
    };
    // By the picture they stretch, so that they outlive it.
    std::map<std::tuple<Key, int, int>, StretchedEntry> stretched_;
    std::map<SDL_Texture*, OpaquePixels> opaque_;
    std::map<SDL_Texture*, SolidRows> edges_;
};

}  // namespace hope
