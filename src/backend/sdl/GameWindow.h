#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "backend/sdl/FontLocator.h"
#include "backend/sdl/Letterbox.h"
#include "backend/sdl/WindowPointer.h"

struct SDL_Renderer;
struct SDL_Window;
union SDL_Event;

namespace hope {

class Engine;
class Scene;
class SceneRenderer;

// The game in a window: a portrait picture letterboxed into a resizable window, the mouse,
// touches and keys fed to the engine, and frames paced by the display. A window with
// nothing moving sleeps in the event queue, so an idle game costs next to no CPU.
class GameWindow {
  public:
    GameWindow(Engine& engine, const FontFiles& fonts, const std::filesystem::path& contentDir);
    ~GameWindow();
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    // False, with SDL's reason, when the window or its renderer could not be made.
    bool Ok() const { return renderer_ != nullptr; }
    const std::string& Error() const { return error_; }

    // Until the window closes, the game quits, or stop() says so (asked at least once a
    // second, so a signal ends an idle game too).
    void Run(const std::function<bool()>& stop);

    // Whether a component of the scene changes the screen by itself (animations,
    // particles), which routines alone do not: they show through the revision.
    static bool DrawsByItself(const Scene& scene);

    // The pace of every front end's loop. A frame after a long stall (a dragged window, a
    // debugger, a tab in the background) moves the game on by at most kLongestFrame, so
    // routines and particles do not leap.
    static constexpr double kFrameTime = 1.0 / 60.0;
    static constexpr double kLongestFrame = 0.1;

  private:
    void Handle(const SDL_Event& event);
    void HandleWindowEvent(const SDL_Event& event);
    void HandlePointer(const SDL_Event& event);
    void CancelPointer();
    void SetPausedFor(bool background, bool minimized);
    Letterbox CurrentLetterbox() const;
    void Draw();
    static int WatchAppEvents(void* self, SDL_Event* event);

    Engine& engine_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SceneRenderer> scene_;
    bool software_ = false;  // drawn by SDL's software renderer into the window's surface
    std::string error_;

    WindowPointer pointer_;

    bool quit_ = false;
    bool background_ = false;
    bool minimized_ = false;
    bool needsDraw_ = true;
    bool resumed_ = false;
    std::FILE* frameLog_ = nullptr;  // HOPE_FRAME_LOG: the gaps between frames drawn
    std::uint64_t lastDrawn_ = 0;
};

}  // namespace hope
