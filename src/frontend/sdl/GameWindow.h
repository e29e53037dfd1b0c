#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "frontend/sdl/FontLocator.h"
#include "frontend/sdl/KeyboardFocus.h"
#include "frontend/sdl/Letterbox.h"
#include "frontend/sdl/ReadyAhead.h"
#include "frontend/sdl/WindowPlace.h"
#include "frontend/sdl/WindowPointer.h"

struct SDL_Renderer;
struct SDL_Window;
union SDL_Event;

namespace hope {

class Engine;
class Scene;
class SceneRenderer;

// The game in a window: a portrait picture letterboxed into a resizable window, the mouse,
// touches and keys fed to the engine, and frames paced by the display. It opens where the
// player left it (a setting in the store), else as large as fits the display, and F11 or
// Alt+Enter fills the screen. The keyboard works every control through a visible focus. A window
// with nothing moving sleeps in the event queue, so an idle game costs next to no CPU.
class GameWindow {
  public:
    GameWindow(Engine& engine, const FontFiles& fonts, const std::filesystem::path& contentDir);
    ~GameWindow();
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    // False, with SDL's reason, when the window or its renderer could not be made.
    bool Ok() const { return renderer_ != nullptr; }
    const std::string& Error() const { return error_; }

    // Whether Space, Q and W reach the game as the keys of testing.
    void SetTestKeys(bool on) { testKeys_ = on; }
    // The picture the desktop shows for the window (its title bar, the task switcher): an
    // SVG file. False, and the desktop's own, when it cannot be read.
    bool SetIcon(const std::filesystem::path& svg);

    void ToggleFullscreen();
    bool Fullscreen() const;
    // Where the window is when not filling the screen, in window points.
    ScreenArea Place() const;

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
    void DrawFocusRing(const Letterbox& box);
    void NotePlace();
    static int WatchAppEvents(void* self, SDL_Event* event);

    Engine& engine_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SceneRenderer> scene_;
    ReadyAhead ahead_;
    bool software_ = false;  // drawn by SDL's software renderer into the window's surface
    std::string error_;

    WindowPointer pointer_;
    KeyboardFocus focus_;
    // The windowed place, followed as the player moves and sizes the window, and kept in
    // the store when the window closes.
    WindowPlace place_;

    bool quit_ = false;
    bool background_ = false;
    bool minimized_ = false;
    bool needsDraw_ = true;
    bool resumed_ = false;
    bool testKeys_ = false;
    std::FILE* frameLog_ = nullptr;  // HOPE_FRAME_LOG: the gaps between frames drawn
    std::uint64_t lastDrawn_ = 0;
};

}  // namespace hope
