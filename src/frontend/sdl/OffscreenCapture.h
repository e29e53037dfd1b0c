#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "frontend/sdl/FontLocator.h"

struct SDL_Renderer;
struct SDL_Surface;

namespace hope {

class Log;
class Scene;
class SceneRenderer;
class SdlSession;

// The logical 1080 x 1920 screen drawn by a software renderer into a surface of its own:
// pictures of a scene without a window or a display, for --screenshot, scripts and tests.
class OffscreenCapture {
  public:
    // A picture of width × height pixels, as a window of that shape shows the game; 0 for
    // either: the logical screen's own size.
    OffscreenCapture(const FontFiles& fonts, const std::filesystem::path& contentDir, Log& log,
                     const std::filesystem::path& pictureCache = {}, int width = 0, int height = 0);
    ~OffscreenCapture();
    // Everything at once: the font found and SDL started for as long as the capture
    // lives, pictures kept in the user's cache. Null, with the reason, when one fails.
    static std::unique_ptr<OffscreenCapture> Open(const std::filesystem::path& contentDir, Log& log,
                                                  std::string& error, int width = 0,
                                                  int height = 0);
    OffscreenCapture(const OffscreenCapture&) = delete;
    OffscreenCapture& operator=(const OffscreenCapture&) = delete;

    // False when SDL could not make the surface or its renderer.
    bool Ok() const { return renderer_ != nullptr; }
    const std::string& Error() const { return error_; }

    // The scene drawn as the window's shape shows it: its anchors and, on a picture wider
    // than tall, the request to turn the phone.
    void Render(Scene* scene);
    // The last frame rendered, as a PNG file.
    bool SavePng(const std::string& file, std::string& error) const;

    // The last frame rendered, 32-bit RGBA.
    SDL_Surface* Surface() const { return surface_; }
    SceneRenderer& Renderer() { return *scene_; }

  private:
    std::unique_ptr<SdlSession> session_;  // declared first: it outlives what it started
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SceneRenderer> scene_;
    std::string error_;
    int width_ = 0;
    int height_ = 0;
};

}  // namespace hope
