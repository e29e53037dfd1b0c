#pragma once

#include <SDL2/SDL_ttf.h>

#include <cstddef>
#include <cstdint>
#include <list>
#include <map>
#include <string>
#include <tuple>
#include <utility>

#include "frontend/sdl/FontLocator.h"
#include "platform/TextLabel.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace hope {

// What a rendered text looks like, in pixels.
struct TextKey {
    std::string text;
    int pixelSize = 0;
    std::uint32_t rgb = 0xffffff;  // alpha is applied when drawn
    int wrapWidth = 0;             // pixels; 0 breaks lines only at new-line characters
    bool bold = false;
    TextAlign align = TextAlign::Center;

    // Spelled out: the web toolchain's library cannot default <=> over std::string.
    friend bool operator<(const TextKey& a, const TextKey& b) {
        return std::tie(a.text, a.pixelSize, a.rgb, a.wrapWidth, a.bold, a.align) <
               std::tie(b.text, b.pixelSize, b.rgb, b.wrapWidth, b.bold, b.align);
    }
    friend bool operator==(const TextKey&, const TextKey&) = default;
};

// Texts rendered to textures, kept by what they look like, so a frame that changed nothing
// renders no text at all. The least recently drawn go past a count limit; the fonts are
// opened once per pixel size.
class TextCache {
  public:
    struct Rendered {
        SDL_Texture* texture = nullptr;  // null for a text with nothing to draw
        int width = 0;
        int height = 0;
    };

    TextCache(SDL_Renderer* renderer, FontFiles fonts, std::size_t limit = 256);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    const Rendered& Get(const TextKey& key);

    // How many texts have been rendered since the cache was made.
    std::size_t Rasterized() const { return rasterized_; }
    std::size_t Size() const { return lru_.size(); }
    // Textures let go of so far: one made later may reuse the address of one let go.
    std::uint64_t Released() const { return released_; }
    void DropTextures();

  private:
    TTF_Font* Font(int pixelSize, bool bold);
    Rendered Render(const TextKey& key);

    SDL_Renderer* renderer_;
    bool software_ = false;
    FontFiles files_;
    std::size_t limit_;
    std::size_t rasterized_ = 0;
    std::uint64_t released_ = 0;
    std::map<std::pair<int, bool>, TTF_Font*> fonts_;
    // Each face's file, read once: a font opened on the file itself reads it a few bytes
    // at a time, a system call for each glyph's outline. Empty while unread or unreadable.
    std::map<bool, std::string> faces_;
    std::list<std::pair<TextKey, Rendered>> lru_;  // most recent first
    std::map<TextKey, std::list<std::pair<TextKey, Rendered>>::iterator> index_;
};

}  // namespace hope
