#include "frontend/sdl/AssetCheck.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "content/Content.h"
#include "content/ContentFiles.h"
#include "frontend/sdl/FontLocator.h"
#include "frontend/sdl/SceneRenderer.h"
#include "frontend/sdl/SvgSize.h"
#include "game/saving/Settings.h"
#include "platform/Geometry.h"
#include "platform/TextLabel.h"
#include "scenes/LayoutCheck.h"
#include "scenes/SceneAssets.h"

namespace hope {

namespace {

// Why the decoder the game uses cannot read the file, or empty when it can.
std::string DecodeProblem(const std::filesystem::path& file, ContentFileKind kind) {
    const std::string ext = file.extension().string();
    if (kind == ContentFileKind::Sound) {
        if (ext != ".wav") return {};  // OGG is read by the mixer only once sound is open
        SDL_AudioSpec spec;
        Uint8* samples = nullptr;
        Uint32 length = 0;
        if (SDL_LoadWAV(file.c_str(), &spec, &samples, &length) == nullptr) {
            return std::string("does not decode: ") + SDL_GetError();
        }
        SDL_FreeWAV(samples);
        return {};
    }
    SDL_Surface* surface = nullptr;
    if (ext == ".svg") {
        std::ifstream in(file, std::ios::binary);
        const std::string text{std::istreambuf_iterator<char>(in), {}};
        float width = 0;
        float height = 0;
        std::string problem;
        if (!DeclaredSvgSize(text, width, height, problem)) return problem;
        // Drawn at most as large as the screen the layouts are made for, as the game draws
        // a picture at the size of its place there: a declared size costs nothing.
        const float scale = std::min({1.0f, kLogicalWidth / width, kLogicalHeight / height});
        const int drawnWidth = std::max(1, static_cast<int>(std::lround(width * scale)));
        const int drawnHeight = std::max(1, static_cast<int>(std::lround(height * scale)));
        SDL_RWops* rw = SDL_RWFromConstMem(text.data(), static_cast<int>(text.size()));
        if (rw != nullptr) {
            surface = IMG_LoadSizedSVG_RW(rw, drawnWidth, drawnHeight);
            SDL_RWclose(rw);
        }
    } else {
        surface = IMG_Load(file.c_str());
    }
    const bool drawn = surface != nullptr && surface->w > 0 && surface->h > 0;
    if (surface != nullptr) SDL_FreeSurface(surface);
    return drawn ? std::string() : std::string("does not decode into a picture");
}

void Check(const std::filesystem::path& dir, const std::string& name, const std::string& user,
           ContentFileKind kind, ContentErrors& errors) {
    std::string problem = ContentFileProblem(dir, name, kind);
    if (problem.empty()) problem = DecodeProblem(dir / name, kind);
    if (problem.empty()) return;
    const char* what = kind == ContentFileKind::Picture ? "the picture" : "the sound";
    errors.Add((dir / name).string(), 1, 1,
               std::string(what) + " \"" + name + "\" that " + user + " uses " + problem);
}

}  // namespace

void CheckAssets(const Content& content, ContentErrors& errors) {
    const SceneAssets assets = SceneAssets::Of(content);
    for (const auto& [name, scene] : assets.pictures) {
        Check(content.dir, name, "scene \"" + scene + "\"", ContentFileKind::Picture, errors);
    }
    for (const std::string& name : SceneRenderer::OwnPictures()) {
        if (assets.pictures.count(name) == 0) {
            Check(content.dir, name, "every slider", ContentFileKind::Picture, errors);
        }
    }
    for (const auto& [name, scene] : assets.sounds) {
        Check(content.dir, name, "scene \"" + scene + "\"", ContentFileKind::Sound, errors);
    }
}

void CheckScreens(const Content& content, ContentErrors& errors) {
    FontFiles fonts;
    std::string problem;
    const bool ttf = TTF_WasInit() != 0 || TTF_Init() == 0;
    // Measured at one size and scaled: the faces are outlines, so a width grows with the size.
    constexpr int kMeasureSize = 100;
    TTF_Font* regular = nullptr;
    TTF_Font* bold = nullptr;
    if (ttf && FontLocator::Find(fonts, problem)) {
        regular = TTF_OpenFont(fonts.regular.c_str(), kMeasureSize);
        bold = TTF_OpenFont(fonts.bold.c_str(), kMeasureSize);
    }
    LayoutCheckOptions options;
    // Broken at spaces and line breaks as the renderer's wrapping breaks them.
    const auto height = [&](const TextLabel& label, const Rect& frame, float size) {
        TTF_Font* font = label.Bold() && bold != nullptr ? bold : regular;
        if (font == nullptr || size <= 0) return 0.0f;
        const float scale = size / kMeasureSize;
        const auto width = [&](const std::string& text) {
            int w = 0;
            int h = 0;
            if (text.empty() || TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0) return 0.0f;
            return static_cast<float>(w) * scale;
        };
        int lines = 0;
        std::istringstream paragraphs(label.Text());
        for (std::string paragraph; std::getline(paragraphs, paragraph);) {
            ++lines;
            if (!label.Wrap()) continue;
            std::istringstream words(paragraph);
            std::string line;
            for (std::string word; words >> word;) {
                const std::string longer = line.empty() ? word : line + " " + word;
                if (!line.empty() && width(longer) > frame.w) {
                    ++lines;
                    line = word;
                } else {
                    line = longer;
                }
            }
        }
        return static_cast<float>(lines) * static_cast<float>(TTF_FontLineSkip(font)) * scale;
    };
    options.drawnHeight = height;
    options.drawnSize = [&](const TextLabel& label, const Rect& frame, float size) {
        TTF_Font* font = label.Bold() && bold != nullptr ? bold : regular;
        if (font == nullptr || frame.w <= 0) return size;
        // As the renderer draws it: grown by the text setting only as far as the frame
        // (with its margin) holds its lines, stepping back towards its own size.
        for (int tries = 0; size > label.Size() &&
                            height(label, frame, size) > GrownTextRoom(frame.h) && tries < 6;
             ++tries) {
            size = std::max(label.Size(), size * 0.93f);
        }
        // A wrapped text breaks its lines instead; only a single line is set smaller.
        if (label.Wrap()) return size;
        int w = 0;
        int h = 0;
        if (TTF_SizeUTF8(font, label.Text().c_str(), &w, &h) != 0 || w <= 0) return size;
        const float width = static_cast<float>(w) * size / kMeasureSize;
        return width > frame.w ? size * frame.w / width : size;
    };
    // Every layout at every text size the player can choose.
    for (int textSize = 0; textSize < settings::kTextSizes; ++textSize) {
        options.textScale = settings::TextScaleOf(textSize);
        options.textsOnly = textSize > 0;
        CheckLayouts(content, errors, options);
    }
    if (regular != nullptr) TTF_CloseFont(regular);
    if (bold != nullptr) TTF_CloseFont(bold);
}

}  // namespace hope
