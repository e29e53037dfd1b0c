#include "frontend/sdl/TextCache.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstring>

#include "frontend/sdl/DrawList.h"
#include "platform/CacheFiles.h"

namespace hope {

namespace {

// Text sizes come from a handful of styles, but a window being resized passes through many
// pixel sizes: past this many open fonts, they are all closed and opened again as needed.
constexpr std::size_t kMaxOpenFonts = 24;
// A size nobody can read; larger sizes are clamped so a broken layout cannot ask for a
// texture the GPU refuses.
constexpr int kMinPixelSize = 4;
constexpr int kMaxPixelSize = 1024;

int WrappedAlign(TextAlign align) {
    switch (align) {
        case TextAlign::Left:
            return TTF_WRAPPED_ALIGN_LEFT;
        case TextAlign::Right:
            return TTF_WRAPPED_ALIGN_RIGHT;
        case TextAlign::Center:
            break;
    }
    return TTF_WRAPPED_ALIGN_CENTER;
}

}  // namespace

TextCache::TextCache(SDL_Renderer* renderer, FontFiles fonts, std::size_t limit)
    : renderer_(renderer), files_(std::move(fonts)), limit_(std::max<std::size_t>(limit, 1)) {
    SDL_RendererInfo info{};
    software_ = renderer_ != nullptr && SDL_GetRendererInfo(renderer_, &info) == 0 &&
                (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

TextCache::~TextCache() {
    DropTextures();
    for (auto& [size, font] : fonts_) TTF_CloseFont(font);
}

TTF_Font* TextCache::Font(int pixelSize, bool bold) {
    const auto key = std::make_pair(pixelSize, bold);
    if (auto found = fonts_.find(key); found != fonts_.end()) return found->second;
    if (fonts_.size() >= kMaxOpenFonts) {
        for (auto& [size, font] : fonts_) TTF_CloseFont(font);
        fonts_.clear();
    }
    const auto& path = bold ? files_.bold : files_.regular;
    auto [face, added] = faces_.try_emplace(bold);
    if (added && !ReadWholeFile(path, face->second)) face->second.clear();
    TTF_Font* font = nullptr;
    if (face->second.empty()) {
        font = TTF_OpenFont(path.c_str(), pixelSize);
    } else {
        SDL_RWops* rw =
            SDL_RWFromConstMem(face->second.data(), static_cast<int>(face->second.size()));
        // The font closes its stream; the bytes stay here as long as any font.
        if (rw != nullptr) font = TTF_OpenFontRW(rw, 1, pixelSize);
    }
    if (font != nullptr) fonts_[key] = font;
    return font;
}

TextCache::Rendered TextCache::Render(const TextKey& key) {
    ++rasterized_;
    Rendered out;
    if (key.text.empty()) return out;
    TTF_Font* font = Font(std::clamp(key.pixelSize, kMinPixelSize, kMaxPixelSize), key.bold);
    if (font == nullptr) return out;
    TTF_SetFontWrappedAlign(font, WrappedAlign(key.align));
    const SDL_Color colour{static_cast<Uint8>(key.rgb >> 16), static_cast<Uint8>(key.rgb >> 8),
                           static_cast<Uint8>(key.rgb), 255};
    SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(
        font, key.text.c_str(), colour, static_cast<Uint32>(std::max(key.wrapWidth, 0)));
    if (surface == nullptr) return out;
    out.texture = software_ ? ReadableTextureOf(renderer_, surface) : nullptr;
    if (out.texture == nullptr) out.texture = SDL_CreateTextureFromSurface(renderer_, surface);
    if (out.texture != nullptr) {
        SDL_SetTextureBlendMode(out.texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(out.texture, SDL_ScaleModeLinear);
        out.width = surface->w;
        out.height = surface->h;
    }
    SDL_FreeSurface(surface);
    return out;
}

const TextCache::Rendered& TextCache::Get(const TextKey& key) {
    if (auto found = index_.find(key); found != index_.end()) {
        lru_.splice(lru_.begin(), lru_, found->second);
        return found->second->second;
    }
    // A text that draws nothing is kept too, so it is not tried again every frame.
    lru_.emplace_front(key, Render(key));
    index_[key] = lru_.begin();
    while (lru_.size() > limit_) {
        auto& last = lru_.back();
        if (last.second.texture != nullptr) SDL_DestroyTexture(last.second.texture);
        ++released_;
        index_.erase(last.first);
        lru_.pop_back();
    }
    return lru_.front().second;
}

void TextCache::DropTextures() {
    for (auto& [key, rendered] : lru_) {
        if (rendered.texture != nullptr) SDL_DestroyTexture(rendered.texture);
    }
    released_ += lru_.size();
    lru_.clear();
    index_.clear();
}

}  // namespace hope
