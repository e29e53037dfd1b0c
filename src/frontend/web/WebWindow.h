#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "frontend/sdl/FontLocator.h"
#include "frontend/sdl/Letterbox.h"
#include "frontend/sdl/ReadyAhead.h"
#include "frontend/sdl/ScreenReading.h"
#include "frontend/sdl/WindowPointer.h"

struct SDL_Renderer;
struct SDL_Window;
union SDL_Event;

namespace hope {

class Engine;
class Scene;
class SceneRenderer;

// The game on a page: the canvas filled, touches and the mouse fed to the engine, frames
// driven by the browser. While something moves, every display frame steps the game;
// with nothing moving the loop only looks for input four times a second and draws
// nothing, and any input brings the display's pace back at once.
class WebWindow {
  public:
    WebWindow(Engine& engine, const FontFiles& fonts, const std::filesystem::path& contentDir);
    ~WebWindow();
    WebWindow(const WebWindow&) = delete;
    WebWindow& operator=(const WebWindow&) = delete;

    bool Ok() const { return renderer_ != nullptr; }
    const std::string& Error() const { return error_; }

    // Hands the loop to the browser; returns at once.
    void Start();

    // Input is on its way (called by the page before SDL sees it).
    void Wake();
    // The browser's back gesture: the game's back key.
    void Back();
    // The page went out of sight or came back.
    void SetHidden(bool hidden);
    // A button of the page's reading pressed (a screen reader's, or the keyboard's): a
    // finger's tap on that scene object. False when a finger could not reach it now.
    bool Press(const std::string& object);

    // Plays the lines of a headless script against the game, one game frame of 1/60 s per
    // browser frame, each drawn; then the page's hopeScriptDone(id, ok, text) gets the
    // scene's dump as JSON, or the runner's error. False when a script is still playing.
    bool QueueScript(int id, const std::string& text);

  private:
    struct Script {
        int id = 0;
        std::vector<std::string> lines;
        std::size_t next = 0;  // the next line to run
        long framesLeft = 0;   // of the wait or frames line in progress
    };

    void Step();
    void StepScript();
    void FinishScript(bool ok, const std::string& text);
    void Handle(const SDL_Event& event);
    void HandlePointer(const SDL_Event& event);
    void FitCanvas();
    void SetFast(bool fast);
    Letterbox CurrentLetterbox() const;
    static SafeInsets PageSafeInsets();
    void Draw();
    // One picture made for the scene that comes next, in a step with time to spare; true
    // while more are to be made.
    bool MakeAhead();
    // Tells the page what the screen says, when that has changed.
    void Tell(bool soon);
    static void StepThunk(void* self);
    // A step slower than a frame leaves a measure on the page's timeline (performance
    // "hope step"), with where its time went, for the browser's trace and the benchmark.
    void Measure(double start);

    Engine& engine_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SceneRenderer> scene_;
    ReadyAhead ahead_;
    bool aheadOff_ = false;  // the page's ?ahead=off
    std::string error_;

    WindowPointer pointer_;

    double last_ = 0.0;  // milliseconds, the browser's clock
    std::uint64_t drawnRevision_ = 0;
    bool needsDraw_ = true;
    bool running_ = true;
    bool fast_ = true;
    bool hidden_ = false;
    bool drawnOnce_ = false;
    std::optional<Script> script_;
    SafeInsets safe_;
    int canvasWidth_ = 0;
    int canvasHeight_ = 0;
    // The last reading the page was given, and what it was read from.
    ScreenReading told_;
    std::uint64_t toldRevision_ = ~std::uint64_t{0};
    std::uint64_t toldLanguage_ = ~std::uint64_t{0};
    int toldWidth_ = 0;
    int toldHeight_ = 0;
    double toldAt_ = -1e9;
    // Fingers on the screen: with two, the browser zooms and the game lets go.
    int fingers_ = 0;
    bool pinching_ = false;
    // The current step's time, in milliseconds, and what it made.
    struct StepCost {
        double game = 0.0;
        double render = 0.0;
        double present = 0.0;
        double script = 0.0;  // the scene written out for a script's caller
        double ahead = 0.0;   // pictures made for a scene not yet shown
        std::size_t svgs = 0;
        std::size_t pictures = 0;
        std::size_t texts = 0;
    };
    StepCost cost_;
    double stepStart_ = 0.0;
};

}  // namespace hope
