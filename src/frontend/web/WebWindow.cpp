#include "frontend/web/WebWindow.h"

#include <SDL2/SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <sstream>
#include <utility>

#include "frontend/sdl/GameWindow.h"
#include "frontend/sdl/PointerInput.h"
#include "frontend/sdl/SceneRenderer.h"
#include "frontend/sdl/ScreenShape.h"
#include "platform/Engine.h"
#include "platform/LanguageSetting.h"
#include "platform/Scene.h"
#include "platform/SceneDump.h"
#include "platform/ScriptRunner.h"

namespace hope {

namespace {

constexpr double kFrameTime = GameWindow::kFrameTime;
constexpr double kLongestFrame = GameWindow::kLongestFrame;
// With nothing moving, how often the loop looks for input that the page did not announce.
constexpr int kIdleLookMs = 250;
// While the screen moves, how often the page's reading of it is brought up to date: a
// screen reader needs the words, not every frame of the card sliding in.
constexpr double kReadEveryMs = 200.0;
// A step longer than this is measured on the page's timeline.
constexpr double kSlowStepMs = 20.0;

}  // namespace

WebWindow::WebWindow(Engine& engine, const FontFiles& fonts,
                     const std::filesystem::path& contentDir)
    : engine_(engine) {
    window_ = SDL_CreateWindow("Hope Colony", 0, 0, 390, 844, SDL_WINDOW_ALLOW_HIGHDPI);
    if (window_ == nullptr) {
        error_ = std::string("the game's canvas could not be used: ") + SDL_GetError();
        return;
    }
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
    // Without WebGL the page draws in software into the canvas.
    if (renderer_ == nullptr) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (renderer_ == nullptr) {
        error_ = std::string("the game's canvas has no renderer: ") + SDL_GetError();
        return;
    }
    scene_ = std::make_unique<SceneRenderer>(renderer_, fonts, contentDir, engine_.log());
    // Without a GPU the browser's WebGL draws every pixel on the CPU, and a phone's canvas
    // has millions: what holds still (the sky, the land, the panels) is composed once into
    // a texture, and each frame copies it and draws only what moves over it.
    // The page's ?draw=whole draws every frame whole, to hold the composed drawing against.
    const bool whole = EM_ASM_INT({ return Module.hopeWholeFrames ? 1 : 0; }) != 0;
    aheadOff_ = EM_ASM_INT({ return Module.hopeNothingAhead ? 1 : 0; }) != 0;
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer_, &info);
    if (!whole && (info.flags & SDL_RENDERER_SOFTWARE) == 0) {
        scene_->SetOutputFormat(SDL_PIXELFORMAT_ARGB8888, false);
    }
    FitCanvas();
}

WebWindow::~WebWindow() {
    scene_.reset();
    if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
    if (window_ != nullptr) SDL_DestroyWindow(window_);
}

void WebWindow::StepThunk(void* self) {
    auto* window = static_cast<WebWindow*>(self);
    const double start = emscripten_get_now();
    window->cost_ = {};
    window->stepStart_ = start;
    window->Step();
    window->Measure(start);
}

void WebWindow::Measure(double start) {
    const double end = emscripten_get_now();
    if (end - start < kSlowStepMs) return;
    EM_ASM(
        {
            if (!performance.measure) return;
            performance.measure('hope step', {
                start : $0,
                end : $1,
                detail : {
                    game : $2,
                    render : $3,
                    present : $4,
                    script : $5,
                    svgs : $6,
                    pictures : $7,
                    texts : $8,
                    ahead : $9
                }
            });
        },
        start, end, cost_.game, cost_.render, cost_.present, cost_.script,
        static_cast<double>(cost_.svgs), static_cast<double>(cost_.pictures),
        static_cast<double>(cost_.texts), cost_.ahead);
}

void WebWindow::Start() {
    last_ = emscripten_get_now();
    drawnRevision_ = engine_.Revision() + 1;
    // No simulated infinite loop: main() returns and the browser calls Step().
    emscripten_set_main_loop_arg(&WebWindow::StepThunk, this, 0, 0);
    fast_ = true;
}

void WebWindow::SetFast(bool fast) {
    if (fast == fast_) return;
    fast_ = fast;
    if (fast) {
        emscripten_set_main_loop_timing(EM_TIMING_RAF, 1);
    } else {
        emscripten_set_main_loop_timing(EM_TIMING_SETTIMEOUT, kIdleLookMs);
    }
}

void WebWindow::Wake() {
    SetFast(true);
}

void WebWindow::Back() {
    engine_.keyboard().Press(Key::Escape);
    needsDraw_ = true;
    SetFast(true);
}

void WebWindow::SetHidden(bool hidden) {
    if (hidden == hidden_) return;
    hidden_ = hidden;
    engine_.SetPaused(hidden);
    if (hidden) {
        pointer_.Cancel(engine_.CurrentScene());
        fingers_ = 0;
        pinching_ = false;
        if (!engine_.store().Flush()) engine_.log().Warning("The game could not be saved.");
    } else {
        // The time away is not game time.
        last_ = emscripten_get_now();
        needsDraw_ = true;
        SetFast(true);
    }
}

bool WebWindow::Press(const std::string& name) {
    Scene* scene = engine_.CurrentScene();
    SceneObject* object = scene != nullptr && !hidden_ ? scene->FindActive(name) : nullptr;
    std::string unreached;
    if (object == nullptr || !PointerInput::Tap(*scene, *object, unreached)) return false;
    needsDraw_ = true;
    SetFast(true);
    return true;
}

void WebWindow::Tell(bool soon) {
    Scene* scene = engine_.CurrentScene();
    if (scene == nullptr) return;
    const std::uint64_t revision = engine_.Revision();
    const std::uint64_t language = engine_.language().Revision();
    const bool resized = canvasWidth_ != toldWidth_ || canvasHeight_ != toldHeight_;
    if (revision == toldRevision_ && language == toldLanguage_ && !resized) return;
    const double now = emscripten_get_now();
    if (soon && now - toldAt_ < kReadEveryMs) return;
    toldAt_ = now;
    toldRevision_ = revision;
    toldLanguage_ = language;
    ScreenReading reading = ScreenReading::Of(*scene, engine_.language());
    if (reading == told_ && !resized) return;
    told_ = std::move(reading);
    toldWidth_ = canvasWidth_;
    toldHeight_ = canvasHeight_;

    // The page places each button over the one drawn, in its own CSS pixels, which are
    // the window's points.
    const Letterbox box = CurrentLetterbox();
    int pw = 0;
    int ww = 0;
    SDL_GetRendererOutputSize(renderer_, &pw, nullptr);
    SDL_GetWindowSize(window_, &ww, nullptr);
    const float points = pw > 0 ? static_cast<float>(ww) / static_cast<float>(pw) : 1.0f;
    nlohmann::json page;
    page["language"] = told_.language;
    page["card"] = nullptr;
    if (told_.hasCard) {
        nlohmann::json answers = nlohmann::json::array();
        for (const auto& answer : told_.card.answers) {
            answers.push_back({{"words", answer.words}, {"moves", answer.moves}});
        }
        page["card"] = {
            {"speaker", told_.card.speaker}, {"request", told_.card.request}, {"answers", answers}};
    }
    nlohmann::json controls = nlohmann::json::array();
    for (const auto& control : told_.controls) {
        const Vec2 from = box.ToPixels({control.bounds.x, control.bounds.y});
        const Vec2 to = box.ToPixels(
            {control.bounds.x + control.bounds.w, control.bounds.y + control.bounds.h});
        controls.push_back({{"object", control.object},
                            {"name", control.name},
                            {"description", control.description},
                            {"box",
                             {from.x * points, from.y * points, (to.x - from.x) * points,
                              (to.y - from.y) * points}}});
    }
    page["controls"] = std::move(controls);
    const std::string text = page.dump();
    EM_ASM(
        {
            if (Module.hopeReading) Module.hopeReading(UTF8ToString($0));
        },
        text.c_str());
}

void WebWindow::FitCanvas() {
    // The canvas fills the page; its pixels follow the page's size and the screen's
    // density, so text stays sharp on a phone.
    double cssWidth = 0;
    double cssHeight = 0;
    emscripten_get_element_css_size("#canvas", &cssWidth, &cssHeight);
    const int w = std::max(1, static_cast<int>(std::lround(cssWidth)));
    const int h = std::max(1, static_cast<int>(std::lround(cssHeight)));
    if (w == canvasWidth_ && h == canvasHeight_) return;
    canvasWidth_ = w;
    canvasHeight_ = h;
    // The insets change with the page's shape (a phone turned), so they are read with it.
    safe_ = PageSafeInsets();
    SDL_SetWindowSize(window_, w, h);
    needsDraw_ = true;
}

Letterbox WebWindow::CurrentLetterbox() const {
    int pw = 0;
    int ph = 0;
    int ww = 0;
    int wh = 0;
    SDL_GetRendererOutputSize(renderer_, &pw, &ph);
    SDL_GetWindowSize(window_, &ww, &wh);
    return Letterbox(pw, ph, ww, wh, safe_);
}

SafeInsets WebWindow::PageSafeInsets() {
    // The page's probe carries the browser's safe-area insets as its padding, in CSS
    // pixels, which are the window's points; a browser without them gives zero.
    const auto side = [](const char* padding) {
        return static_cast<float>(EM_ASM_DOUBLE(
            {
                const probe = document.getElementById('safe-area');
                if (!probe) return 0;
                return parseFloat(getComputedStyle(probe).getPropertyValue(UTF8ToString($0))) || 0;
            },
            padding));
    };
    return {side("padding-top"), side("padding-right"), side("padding-bottom"),
            side("padding-left")};
}

void WebWindow::Draw() {
    const Letterbox box = CurrentLetterbox();
    // A tall screen's room goes to the objects anchored to its ends, before they are drawn.
    if (Scene* scene = engine_.CurrentScene()) ApplyScreenShape(*scene, box);
    const std::size_t svgs = scene_->SvgsDrawn();
    const std::size_t pictures = scene_->PicturesRasterized();
    const std::size_t texts = scene_->TextsRasterized();
    const double start = emscripten_get_now();
    scene_->Render(engine_.CurrentScene(), box);
    const double rendered = emscripten_get_now();
    SDL_RenderPresent(renderer_);
    cost_.render += rendered - start;
    cost_.present += emscripten_get_now() - rendered;
    cost_.svgs += scene_->SvgsDrawn() - svgs;
    cost_.pictures += scene_->PicturesRasterized() - pictures;
    cost_.texts += scene_->TextsRasterized() - texts;
    if (!drawnOnce_) {
        drawnOnce_ = true;
        EM_ASM({
            if (Module.hopeFirstFrame) Module.hopeFirstFrame();
        });
    }
}

void WebWindow::HandlePointer(const SDL_Event& event) {
    const Letterbox box = CurrentLetterbox();
    // Where they are drawn is where they are tapped.
    if (Scene* scene = engine_.CurrentScene()) ApplyScreenShape(*scene, box);
    if (pointer_.Handle(event, box, engine_.CurrentScene())) needsDraw_ = true;
}

void WebWindow::Handle(const SDL_Event& event) {
    // A lost WebGL context takes the textures with it, the composed one among them.
    if (event.type == SDL_RENDER_DEVICE_RESET) {
        scene_->DropTextures();
        needsDraw_ = true;
        return;
    }
    if (event.type == SDL_RENDER_TARGETS_RESET) {
        scene_->ForgetComposed();
        needsDraw_ = true;
        return;
    }
    if (event.type == SDL_KEYDOWN) {
        if (PressGameKey(event.key, engine_.keyboard(), false)) needsDraw_ = true;
        return;
    }
    // Two fingers are the browser's pinch: the finger that came first presses nothing,
    // slides nothing, until every finger has left the screen.
    if (event.type == SDL_FINGERDOWN && ++fingers_ > 1 && !pinching_) {
        pinching_ = true;
        pointer_.Cancel(engine_.CurrentScene());
        needsDraw_ = true;
    }
    const bool finger = event.type == SDL_FINGERDOWN || event.type == SDL_FINGERMOTION ||
                        event.type == SDL_FINGERUP;
    if (event.type == SDL_FINGERUP) fingers_ = std::max(0, fingers_ - 1);
    if (pinching_ && finger) {
        if (fingers_ == 0) pinching_ = false;
        return;
    }
    HandlePointer(event);
}

void WebWindow::Step() {
    FitCanvas();
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) Handle(event);
    if (script_ && !hidden_) {
        // A script's frames are the game's frames while it plays: 1/60 s each, whatever
        // the display's pace, so a run on the page plays as it does headless.
        StepScript();
        SetFast(true);
        return;
    }
    const double now = emscripten_get_now();
    double frameTime = (now - last_) / 1000.0;
    last_ = now;
    if (hidden_) {
        SetFast(false);
        return;
    }
    // After a while with nothing moving the time that passed belongs to nobody.
    frameTime = std::clamp(frameTime, 0.0, running_ ? kLongestFrame : kFrameTime);
    const double gameStart = emscripten_get_now();
    engine_.Frame(frameTime);
    cost_.game += emscripten_get_now() - gameStart;

    Scene* scene = engine_.CurrentScene();
    pointer_.ForgetIfGone(scene);
    const bool moving = scene != nullptr && GameWindow::DrawsByItself(*scene);
    running_ = scene != nullptr && scene->IsAnimating();
    const bool draw = needsDraw_ || moving || engine_.Revision() != drawnRevision_;
    if (draw) {
        Draw();
        drawnRevision_ = engine_.Revision();
        needsDraw_ = false;
    }
    Tell(running_ || moving);
    const bool ahead = MakeAhead();
    SetFast(running_ || moving || draw || pointer_.Down() || ahead);
}

bool WebWindow::MakeAhead() {
    // While the screen holds still, what the next scene will draw is made ahead of it.
    if (aheadOff_) return false;
    const double start = emscripten_get_now();
    const std::size_t svgs = scene_->SvgsDrawn();
    const std::size_t pictures = scene_->PicturesRasterized();
    const bool more = ahead_.Step(engine_, *scene_, CurrentLetterbox(),
                                  start - stepStart_ <= ReadyAhead::kQuietMs && !pointer_.Down());
    cost_.ahead += emscripten_get_now() - start;
    cost_.svgs += scene_->SvgsDrawn() - svgs;
    cost_.pictures += scene_->PicturesRasterized() - pictures;
    return more;
}

bool WebWindow::QueueScript(int id, const std::string& text) {
    if (script_) return false;
    Script script;
    script.id = id;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) script.lines.push_back(line);
    script_ = std::move(script);
    SetFast(true);
    return true;
}

void WebWindow::FinishScript(bool ok, const std::string& text) {
    const int id = script_->id;
    script_.reset();
    last_ = emscripten_get_now();
    EM_ASM({ Module.hopeScriptDone($0, $1, UTF8ToString($2)); }, id, ok ? 1 : 0, text.c_str());
}

void WebWindow::StepScript() {
    Script& script = *script_;
    if (script.framesLeft == 0) {
        // The next line: a wait is played out over as many browser frames as it has game
        // frames; any other line is handed to the headless runner, which runs its frame.
        while (script.next < script.lines.size()) {
            const std::size_t number = ++script.next;
            std::string line = script.lines[number - 1];
            if (const auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
            const auto first = line.find_first_not_of(" \t\r");
            if (first == std::string::npos) continue;
            line = line.substr(first, line.find_last_not_of(" \t\r") - first + 1);
            if (line == "quit") {
                script.next = script.lines.size();
                break;
            }
            if (const long frames = ScriptRunner::PauseFrames(line); frames >= 0) {
                script.framesLeft = frames;
                break;
            }
            // Blank lines before it, so the runner's message names the line where it stands.
            ScriptRunner runner(engine_);
            const double gameStart = emscripten_get_now();
            const int status =
                runner.RunText(std::string(number - 1, '\n') + line, "hopeColony.run");
            cost_.game += emscripten_get_now() - gameStart;
            if (status != 0) {
                Draw();
                FinishScript(false, runner.LastError());
                return;
            }
            break;
        }
    }
    if (script.framesLeft > 0) {
        const double gameStart = emscripten_get_now();
        engine_.Frame(kFrameTime);
        cost_.game += emscripten_get_now() - gameStart;
        --script.framesLeft;
    }
    Draw();
    drawnRevision_ = engine_.Revision();
    // A script's frames are a player's: they leave the same time to make pictures ahead.
    MakeAhead();
    if (script.framesLeft == 0 && script.next >= script.lines.size()) {
        Scene* scene = engine_.CurrentScene();
        // The page's reading first, so a script that ends is answered with it in place.
        Tell(false);
        // No player's frame writes the scene out: its time is told apart.
        const double dumpStart = emscripten_get_now();
        std::string dump = scene != nullptr ? DumpScene(*scene).dump() : "null";
        cost_.script += emscripten_get_now() - dumpStart;
        FinishScript(true, dump);
    }
}

}  // namespace hope
