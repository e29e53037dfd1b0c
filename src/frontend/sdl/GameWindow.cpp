#include "frontend/sdl/GameWindow.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include <SDL2/SDL_image.h>

#include <vector>

#include "frontend/sdl/RendererChoice.h"
#include "frontend/sdl/SceneRenderer.h"
#include "frontend/sdl/ScreenShape.h"
#include "game/saving/Settings.h"
#include "platform/CacheFiles.h"
#include "platform/Engine.h"
#include "platform/SaveStore.h"
#include "platform/Scene.h"

namespace hope {

namespace {

constexpr const char* kTitle = "Hope Colony";
// What each display leaves to windows (without its panels and docks), or the whole
// display where it cannot say.
std::vector<ScreenArea> UsableAreas() {
    std::vector<ScreenArea> areas;
    for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
        SDL_Rect r{};
        if (SDL_GetDisplayUsableBounds(i, &r) != 0 && SDL_GetDisplayBounds(i, &r) != 0) continue;
        areas.push_back({r.x, r.y, r.w, r.h});
    }
    return areas;
}

// Where the player left the window, if it is still on a display; else as large as fits
// the first display.
WindowPlace OpeningPlace(const SaveStore& store) {
    const std::vector<ScreenArea> usable = UsableAreas();
    if (const auto kept = WindowPlace::FromText(store.GetString(settings::WindowPlace))) {
        if (const auto place = WindowPlace::Remembered(*kept, usable)) return *place;
    }
    // No display known at all: a phone's shape that fits a laptop's screen.
    return WindowPlace::First(usable.empty() ? ScreenArea{0, 0, 1366, 768} : usable.front());
}

// With nothing running, the loop sleeps up to this long: input, a window event or a
// signal (SDL turns SIGINT and SIGTERM into a quit event) wakes it sooner.
constexpr int kIdleWaitMs = 1000;

}  // namespace

GameWindow::GameWindow(Engine& engine, const FontFiles& fonts,
                       const std::filesystem::path& contentDir)
    : engine_(engine) {
    place_ = OpeningPlace(engine_.store());
    const ScreenArea& at = place_.area;
    window_ = SDL_CreateWindow(kTitle, at.x, at.y, at.w, at.h,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (window_ == nullptr) {
        error_ = std::string("the game window could not be opened: ") + SDL_GetError();
        return;
    }
    SDL_SetWindowMinimumSize(window_, WindowPlace::kMinimumWidth, WindowPlace::kMinimumHeight);
    if (place_.fullscreen) SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
    const ChosenRenderer chosen = ChooseRenderer(window_);
    renderer_ = chosen.renderer;
    engine_.log().Message(chosen.reason);
    if (renderer_ == nullptr) {
        error_ = std::string("the game window has no renderer: ") + SDL_GetError();
        return;
    }
    const auto cache = DefaultCacheDir();
    scene_ = std::make_unique<SceneRenderer>(renderer_, fonts, contentDir, engine_.log(),
                                             cache.empty() ? cache : cache / "pictures");
    if (const auto seed = SeedCacheDir(); !seed.empty())
        scene_->SeedPicturesFrom(seed / "pictures");
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer_, &info);
    // A software renderer draws into the window's own surface; a GPU's targets take this.
    const SDL_Surface* surface =
        (info.flags & SDL_RENDERER_SOFTWARE) != 0 ? SDL_GetWindowSurface(window_) : nullptr;
    scene_->SetOutputFormat(
        surface != nullptr ? surface->format->format : Uint32{SDL_PIXELFORMAT_ARGB8888},
        surface != nullptr);
    software_ = surface != nullptr;
    // For the benchmarks: the time between frames drawn, a line each, in milliseconds.
    if (const char* path = std::getenv("HOPE_FRAME_LOG"); path != nullptr && *path) {
        frameLog_ = std::fopen(path, "w");
        lastDrawn_ = SDL_GetPerformanceCounter();
    }
    SDL_AddEventWatch(&GameWindow::WatchAppEvents, this);
}

GameWindow::~GameWindow() {
    SDL_DelEventWatch(&GameWindow::WatchAppEvents, this);
    if (frameLog_ != nullptr) std::fclose(frameLog_);
    // Kept for the next start; the program flushes the store once the window is gone.
    if (window_ != nullptr) {
        place_.fullscreen = Fullscreen();
        engine_.store().SetString(settings::WindowPlace, place_.ToText());
    }
    // Textures go before their renderer, the renderer before its window.
    scene_.reset();
    if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
    if (window_ != nullptr) SDL_DestroyWindow(window_);
}

bool GameWindow::SetIcon(const std::filesystem::path& svg) {
    SDL_RWops* rw = SDL_RWFromFile(svg.c_str(), "rb");
    if (rw == nullptr) return false;
    // Drawn at the size desktops ask for most; they scale it for the rest.
    constexpr int kIconSize = 128;
    SDL_Surface* icon = IMG_LoadSizedSVG_RW(rw, kIconSize, kIconSize);
    SDL_RWclose(rw);
    if (icon == nullptr) return false;
    SDL_SetWindowIcon(window_, icon);
    SDL_FreeSurface(icon);
    return true;
}

bool GameWindow::Fullscreen() const {
    return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
}

void GameWindow::ToggleFullscreen() {
    // The desktop's own resolution: no change of mode, so leaving it is instant and the
    // other windows stay where they were.
    SDL_SetWindowFullscreen(window_, Fullscreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    needsDraw_ = true;
}

ScreenArea GameWindow::Place() const {
    return place_.area;
}

void GameWindow::NotePlace() {
    const Uint32 flags = SDL_GetWindowFlags(window_);
    // Filling the screen or maximized, the window will come back to where it was.
    if ((flags & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED)) != 0) {
        return;
    }
    ScreenArea& a = place_.area;
    SDL_GetWindowPosition(window_, &a.x, &a.y);
    SDL_GetWindowSize(window_, &a.w, &a.h);
}

void GameWindow::DrawFocusRing(const Letterbox& box) {
    Scene* scene = engine_.CurrentScene();
    Rect ring;
    if (scene == nullptr || !focus_.Ring(*scene, ring)) return;
    const Vec2 a = box.ToPixels({ring.x, ring.y});
    const Vec2 b = box.ToPixels({ring.x + ring.w, ring.y + ring.h});
    // Light between dark, a band each a little apart from the control, so the ring shows
    // on the night sky, on a pale card and on the wooden buttons alike.
    const int band = std::max(3, static_cast<int>(std::lround(box.Scale() * 10.0f)));
    const int edge = std::max(1, band / 2);
    const int gap = std::max(2, band / 2);
    const struct {
        int grow;
        int width;
        SDL_Colour colour;
    } bands[] = {{gap + band + edge, band + 2 * edge, {18, 14, 8, 255}},
                 {gap + band, band, {255, 214, 90, 255}}};
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    for (const auto& [grow, width, c] : bands) {
        SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
        const int x0 = static_cast<int>(std::lround(a.x)) - grow;
        const int y0 = static_cast<int>(std::lround(a.y)) - grow;
        const int x1 = static_cast<int>(std::lround(b.x)) + grow;
        const int y1 = static_cast<int>(std::lround(b.y)) + grow;
        const SDL_Rect sides[] = {{x0, y0, x1 - x0, width},
                                  {x0, y1 - width, x1 - x0, width},
                                  {x0, y0, width, y1 - y0},
                                  {x1 - width, y0, width, y1 - y0}};
        SDL_RenderFillRects(renderer_, sides, 4);
    }
}

int GameWindow::WatchAppEvents(void* self, SDL_Event* event) {
    // A phone may end an app in the background without another word, and on Android the
    // loop is held still as soon as the app leaves the screen: the game is saved from
    // here, while SDL is still delivering the event on the loop's own thread.
    if (event->type == SDL_APP_WILLENTERBACKGROUND || event->type == SDL_APP_TERMINATING) {
        Engine& engine = static_cast<GameWindow*>(self)->engine_;
        if (!engine.store().Flush()) engine.log().Warning("The game could not be saved.");
    }
    return 0;
}

bool GameWindow::DrawsByItself(const Scene& scene) {
    bool moving = false;
    scene.Root().Visit([&moving](const SceneObject& object) {
        if (moving) return;
        for (const auto& component : object.Components()) {
            if (component->IsActiveAndEnabled() && component->IsAnimating()) moving = true;
        }
    });
    return moving;
}

Letterbox GameWindow::CurrentLetterbox() const {
    int pw = 0;
    int ph = 0;
    int ww = 0;
    int wh = 0;
    SDL_GetRendererOutputSize(renderer_, &pw, &ph);
    SDL_GetWindowSize(window_, &ww, &wh);
    return Letterbox(pw, ph, ww, wh);
}

void GameWindow::Draw() {
    // The window's surface is made anew when the window changes size: the one drawn into
    // now, which the software renderer takes too.
    if (software_) scene_->SetOutputSurface(SDL_GetWindowSurface(window_));
    const Letterbox box = CurrentLetterbox();
    // A tall screen's room goes to the objects anchored to its ends, before they are drawn.
    if (Scene* scene = engine_.CurrentScene()) ApplyScreenShape(*scene, box);
    scene_->Render(engine_.CurrentScene(), box);
    DrawFocusRing(box);
    SDL_RenderPresent(renderer_);
}

void GameWindow::SetPausedFor(bool background, bool minimized) {
    const bool wasPaused = background_ || minimized_;
    background_ = background;
    minimized_ = minimized;
    const bool paused = background_ || minimized_;
    engine_.SetPaused(paused);
    if (paused && !wasPaused) CancelPointer();
    if (!paused && wasPaused) {
        // The time away is not game time.
        resumed_ = true;
        needsDraw_ = true;
    }
}

void GameWindow::CancelPointer() {
    pointer_.Cancel(engine_.CurrentScene());
}

void GameWindow::HandlePointer(const SDL_Event& event) {
    const Letterbox box = CurrentLetterbox();
    // Where they are drawn is where they are tapped.
    if (Scene* scene = engine_.CurrentScene()) ApplyScreenShape(*scene, box);
    if (event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_FINGERDOWN) focus_.Hide();
    if (pointer_.Handle(event, box, engine_.CurrentScene())) needsDraw_ = true;
}

void GameWindow::HandleWindowEvent(const SDL_Event& event) {
    switch (event.window.event) {
        case SDL_WINDOWEVENT_RESIZED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_MOVED:
            NotePlace();
            needsDraw_ = true;
            break;
        case SDL_WINDOWEVENT_EXPOSED:
            needsDraw_ = true;
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
            SetPausedFor(background_, true);
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_SHOWN:
            SetPausedFor(background_, false);
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            // The release may never come to us now.
            CancelPointer();
            needsDraw_ = true;
            break;
        default:
            break;
    }
}

void GameWindow::Handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
        case SDL_APP_TERMINATING:
            quit_ = true;
            break;
        case SDL_APP_DIDENTERBACKGROUND:
            SetPausedFor(true, minimized_);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            SetPausedFor(false, minimized_);
            break;
        case SDL_APP_LOWMEMORY:
            // Everything cached is made again when next drawn.
            scene_->DropTextures();
            needsDraw_ = true;
            break;
        case SDL_RENDER_DEVICE_RESET:
            scene_->DropTextures();
            needsDraw_ = true;
            break;
        case SDL_RENDER_TARGETS_RESET:
            scene_->ForgetComposed();
            needsDraw_ = true;
            break;
        case SDL_WINDOWEVENT:
            HandleWindowEvent(event);
            break;
        case SDL_KEYDOWN: {
            FocusKey key;
            Scene* scene = engine_.CurrentScene();
            if (IsFullscreenToggle(event.key)) {
                ToggleFullscreen();
            } else if (FocusKeyOf(event.key, key)) {
                if (scene != nullptr && !engine_.Paused()) {
                    // Where they are drawn is where the keyboard finds them.
                    const Letterbox box = CurrentLetterbox();
                    ApplyScreenShape(*scene, box);
                    if (focus_.Handle(*scene, key)) needsDraw_ = true;
                }
            } else if (PressGameKey(event.key, engine_.keyboard(), testKeys_)) {
                needsDraw_ = true;
            }
            break;
        }
        default:
            HandlePointer(event);
            break;
    }
}

void GameWindow::Run(const std::function<bool()>& stop) {
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    Uint64 last = SDL_GetPerformanceCounter();
    std::uint64_t drawnRevision = engine_.Revision() + 1;
    bool running = true;  // the first frame starts the scene's routines
    bool ahead = false;   // pictures are being made ahead of the scene that will need them
    while (!quit_ && !stop()) {
        // Sleep in the event queue until input comes or, while something runs, only until
        // the next frame is due (a vsync'd present has used most of that time already). In
        // the background nothing runs and nothing is drawn: only events wake the loop.
        int timeoutMs = kIdleWaitMs;
        if (!engine_.Paused() && needsDraw_) {
            timeoutMs = 0;
        } else if (!engine_.Paused() && (running || ahead)) {
            const double elapsed =
                static_cast<double>(SDL_GetPerformanceCounter() - last) / frequency;
            // Rounded down: a frame a millisecond early keeps sixty a second, one late loses some.
            timeoutMs = std::max(0, static_cast<int>(std::floor((kFrameTime - elapsed) * 1000.0)));
        }
        SDL_Event event;
        bool got = timeoutMs > 0 ? SDL_WaitEventTimeout(&event, timeoutMs) != 0
                                 : SDL_PollEvent(&event) != 0;
        while (got) {
            Handle(event);
            got = SDL_PollEvent(&event) != 0;
        }
        if (quit_ || stop()) break;
        engine_.audio().Rest();

        const Uint64 now = SDL_GetPerformanceCounter();
        double frameTime = static_cast<double>(now - last) / frequency;
        last = now;
        // After a sleep with nothing running, or time spent in the background, the time
        // that passed belongs to nobody: the frame is an ordinary short one.
        frameTime = std::min(frameTime, running && !resumed_ ? kLongestFrame : kFrameTime);
        resumed_ = false;
        engine_.Frame(frameTime);
        if (engine_.device().QuitRequested()) break;

        Scene* scene = engine_.CurrentScene();
        pointer_.ForgetIfGone(scene);
        const bool paused = engine_.Paused();
        const bool moving = scene != nullptr && !paused && DrawsByItself(*scene);
        running = scene != nullptr && !paused && scene->IsAnimating();
        if (!paused && (needsDraw_ || moving || engine_.Revision() != drawnRevision)) {
            Draw();
            if (frameLog_ != nullptr) {
                const Uint64 drawn = SDL_GetPerformanceCounter();
                std::fprintf(frameLog_, "%.3f\n",
                             static_cast<double>(drawn - lastDrawn_) * 1000.0 / frequency);
                std::fflush(frameLog_);
                lastDrawn_ = drawn;
            }
            drawnRevision = engine_.Revision();
            needsDraw_ = false;
        }
        // A frame with time to spare makes one picture the next scene will draw.
        const double spent =
            static_cast<double>(SDL_GetPerformanceCounter() - now) * 1000.0 / frequency;
        ahead = !paused &&
                ahead_.Step(engine_, *scene_, CurrentLetterbox(), spent <= ReadyAhead::kQuietMs);
    }
}

}  // namespace hope
