#include <benchmark/benchmark.h>

#include <SDL2/SDL.h>

#include <algorithm>
#include <ctime>
#include <string>
#include <vector>

#include "content/Content.h"
#include "frontend/sdl/FontLocator.h"
#include "frontend/sdl/GameWindow.h"
#include "frontend/sdl/Letterbox.h"
#include "frontend/sdl/SceneRenderer.h"
#include "frontend/sdl/SdlSession.h"
#include "platform/Engine.h"
#include "platform/Keyboard.h"
#include "platform/MemorySaveStore.h"
#include "platform/PushButton.h"
#include "platform/Scene.h"
#include "platform/ScriptRunner.h"
#include "scenes/SceneRegistry.h"

namespace hope {
namespace {

double CpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

double Percentile(std::vector<double> values, double p) {
    if (values.empty()) return 0.0;
    std::sort(values.begin(), values.end());
    const auto at = static_cast<std::size_t>(p * static_cast<double>(values.size() - 1) + 0.5);
    return values[std::min(at, values.size() - 1)];
}

// The game scene as a player sees it while it moves (an episode's dialogue being revealed,
// started again every few seconds with the test key W), drawn in software the way a window without
// a GPU draws it: every frame's game step and drawing, at the logical size and at the default
// window's.
void BM_AnimatingFrame(benchmark::State& state) {
    const int width = static_cast<int>(state.range(0));
    const int height = width * 16 / 9;
    SdlSession session{SdlSession::Mode::Offscreen};
    FontFiles fonts;
    std::string error;
    if (!session.Ok() || !FontLocator::Find(fonts, error)) {
        state.SkipWithError("no SDL or no font");
        return;
    }
    static const Content content = [] {
        ContentErrors errors;
        return Content::Load(HOPE_SOURCE_CONTENT_DIR, errors);
    }();
    MemorySaveStore store;
    Engine engine(store, 3);
    engine.log().SetEcho(false);
    engine.language().Load(content.texts);
    engine.language().SetLanguage("English");
    RegisterScenes(engine.loader(), content);
    engine.LoadScene("Game");

    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    {
        SceneRenderer scene(renderer, fonts, content.dir, engine.log());
        scene.SetOutputFormat(SDL_PIXELFORMAT_RGBA32, true);
        const Letterbox box(width, height);
        // Warm: every picture and text of the opening frames made once, as a window has
        // them after its first second.
        for (int i = 0; i < 60; ++i) {
            engine.Frame(ScriptRunner::kFrameTime);
            scene.Render(engine.CurrentScene(), box);
        }
        // The hope explanation of a first start, read and closed.
        if (SceneObject* close = engine.CurrentScene()->Find("ExplanationClose[6]")) {
            if (auto* button = close->GetComponent<PushButton>()) button->Click();
        }
        for (int i = 0; i < 60; ++i) {
            engine.Frame(ScriptRunner::kFrameTime);
            scene.Render(engine.CurrentScene(), box);
        }
        std::vector<double> wall;
        std::vector<double> cpu;
        int moving = 0;
        double reused = 0.0;
        int frame = 0;
        for (auto _ : state) {
            if (frame++ % 240 == 0) engine.keyboard().Press(Key::W);
            const double c0 = CpuSeconds();
            const auto t0 = SDL_GetPerformanceCounter();
            engine.Frame(ScriptRunner::kFrameTime);
            scene.Render(engine.CurrentScene(), box);
            SDL_RenderFlush(renderer);
            const auto t1 = SDL_GetPerformanceCounter();
            wall.push_back(static_cast<double>(t1 - t0) * 1000.0 /
                           static_cast<double>(SDL_GetPerformanceFrequency()));
            cpu.push_back((CpuSeconds() - c0) * 1000.0);
            reused += static_cast<double>(scene.ReusedOperations());
            const Scene* s = engine.CurrentScene();
            if (s != nullptr && (GameWindow::DrawsByItself(*s) || s->IsAnimating())) ++moving;
        }
        state.counters["p50_ms"] = Percentile(wall, 0.50);
        state.counters["p99_ms"] = Percentile(wall, 0.99);
        // The frames that compose anew (the episode starting) are rarer than one in a
        // hundred: the slowest frame shows what they cost.
        state.counters["max_ms"] = Percentile(wall, 1.0);
        // At 60 frames a second, the share of one core the window spends.
        state.counters["cores_at_60fps"] = Percentile(cpu, 0.50) * 60.0 / 1000.0;
        state.counters["reused_ops"] =
            wall.empty() ? 0.0 : reused / static_cast<double>(wall.size());
        state.counters["moving_share"] =
            wall.empty() ? 0.0 : static_cast<double>(moving) / static_cast<double>(wall.size());
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}
BENCHMARK(BM_AnimatingFrame)->Arg(1080)->Arg(540)->Iterations(600)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace hope
