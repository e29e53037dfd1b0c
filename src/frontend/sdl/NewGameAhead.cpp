#include "frontend/sdl/NewGameAhead.h"

#include "frontend/sdl/Letterbox.h"
#include "frontend/sdl/SceneRenderer.h"
#include "frontend/sdl/ScreenShape.h"
#include "platform/AudioOutput.h"
#include "platform/Engine.h"
#include "platform/MemorySaveStore.h"
#include "platform/Scene.h"

namespace hope {

namespace {

constexpr double kFirstFrame = 1.0 / 60.0;

}  // namespace

bool NewGameAhead::LeadsToAGame(const std::string& scene) {
    return scene == "MainMenu" || scene == "Intro";
}

bool NewGameAhead::Step(Engine& engine, SceneRenderer& renderer, const Letterbox& box, bool quiet) {
    const Scene* scene = engine.CurrentScene();
    if (scene == nullptr || !LeadsToAGame(scene->Name())) {
        // In the game: what was not made yet is made when drawn, and the next visit to
        // the menu plans again (the game played since may have let the pictures go).
        planned_ = false;
        sounds_.clear();
        return false;
    }
    if (!quiet) return renderer.HasPlanned() || !sounds_.empty();
    if (!planned_ || plannedScale_ != box.Scale()) {
        planned_ = true;
        plannedScale_ = box.Scale();
        if (!engine.loader().Has(kPlannedScene)) return false;
        // A new game's first day, as New game shows it, on a store that nothing else sees:
        // the player's save is neither read for it nor written.
        MemorySaveStore store;
        Engine aside(store, 1);
        aside.log().SetEcho(false);
        aside.device().SetHeadless(true);
        aside.language() = engine.language();
        aside.loader() = engine.loader();
        if (!aside.LoadScene(kPlannedScene) || aside.CurrentScene() == nullptr) return false;
        // Its first frame too: what appears once the scene runs (a bird's flight, a lit
        // window) is in the first picture the player sees.
        aside.Frame(kFirstFrame);
        ApplyScreenShape(*aside.CurrentScene(), box);
        renderer.PlanAhead(*aside.CurrentScene(), box);
        // The loops it starts with: a piece decoded whole takes longer than any picture.
        sounds_.clear();
        for (const auto layer : {AudioOutput::Layer::Music, AudioOutput::Layer::Ambience}) {
            const std::string& clip = aside.recordedAudio().Looping(layer).clip;
            if (!clip.empty()) sounds_.push_back(SoundClip{clip});
        }
        return renderer.HasPlanned() || !sounds_.empty();
    }
    if (!renderer.PrepareNext() && !sounds_.empty()) {
        engine.audio().Prepare(sounds_.back());
        sounds_.pop_back();
    }
    return renderer.HasPlanned() || !sounds_.empty();
}

}  // namespace hope
