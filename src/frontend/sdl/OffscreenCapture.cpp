/*
 * Draws a scene into an in-memory surface with SDL's software renderer and writes that surface out
 * as a PNG. Open gathers the fonts and an SDL session, builds the capture and gives it the session
 * to keep. When setup fails, renderer_ stays null; Ok reports this, and Render and SavePng check
 * it before they touch the surface. SavePng writes whatever the last Render left there.
 */
#include "frontend/sdl/OffscreenCapture.h"

#include <SDL2/SDL.h>

#include "frontend/sdl/Letterbox.h"
#include "frontend/sdl/PngFile.h"
#include "frontend/sdl/SceneRenderer.h"
#include "frontend/sdl/ScreenShape.h"
#include "frontend/sdl/SdlSession.h"
#include "platform/CacheFiles.h"
#include "platform/Geometry.h"

namespace hope {

namespace {

constexpr int kWidth = static_cast<int>(kLogicalWidth);
constexpr int kHeight = static_cast<int>(kLogicalHeight);

std::filesystem::path PictureCacheDir() {
    const auto dir = DefaultCacheDir();
    // An empty cache directory stays empty; joined with a name it would become a path relative to
    // the working directory.
    return dir.empty() ? dir : dir / "pictures";
}

}  // namespace

// A size counts only when both sides are positive: 720 by 0 gives the whole logical screen, not a
// mix of the two.
OffscreenCapture::OffscreenCapture(const FontFiles& fonts, const std::filesystem::path& contentDir,
                                   Log& log, const std::filesystem::path& pictureCache, int width,
                                   int height)
    : width_(width > 0 && height > 0 ? width : kWidth),
      height_(width > 0 && height > 0 ? height : kHeight) {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_RGBA32);
    // Without a surface renderer_ stays null too, so the one check below catches both failures.
    if (surface_ != nullptr) renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (renderer_ == nullptr) {
        error_ = std::string("cannot draw offscreen: ") + SDL_GetError();
        return;
    }
    scene_ = std::make_unique<SceneRenderer>(renderer_, fonts, contentDir, log, pictureCache);
    if (const auto seed = SeedCacheDir(); !seed.empty())
        scene_->SeedPicturesFrom(seed / "pictures");
    scene_->SetOutputFormat(SDL_PIXELFORMAT_RGBA32, true);
    scene_->SetOutputSurface(surface_);
}

std::unique_ptr<OffscreenCapture> OffscreenCapture::Open(const std::filesystem::path& contentDir,
                                                         Log& log, std::string& error, int width,
                                                         int height) {
    FontFiles fonts;
    if (!FontLocator::Find(fonts, error)) return nullptr;
    auto session = std::make_unique<SdlSession>(SdlSession::Mode::Offscreen);
    if (!session->Ok()) {
        error = session->Error();
        return nullptr;
    }
    auto capture = std::make_unique<OffscreenCapture>(fonts, contentDir, log, PictureCacheDir(),
                                                      width, height);
    // The capture owns the session before the check below, so on failure too its destructor frees
    // renderer and surface while the session still lives.
    capture->session_ = std::move(session);
    if (!capture->Ok()) {
        error = capture->Error();
        return nullptr;
    }
    return capture;
}

OffscreenCapture::~OffscreenCapture() {
    // The textures belong to the renderer and go before it.
    scene_.reset();
    // The renderer draws into the surface, so it goes first.
    if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
    if (surface_ != nullptr) SDL_FreeSurface(surface_);
}

void OffscreenCapture::Render(Scene* scene) {
    if (!Ok()) return;
    const Letterbox box(width_, height_);
    if (scene != nullptr) ApplyScreenShape(*scene, box);
    scene_->Render(scene, box);
    // Drawing may be batched: the surface holds the frame only once it is flushed.
    SDL_RenderFlush(renderer_);
}

bool OffscreenCapture::SavePng(const std::string& file, std::string& error) const {
    if (!Ok()) {
        error = error_;
        return false;
    }
    return WritePngFile(surface_, file, error);
}

}  // namespace hope
