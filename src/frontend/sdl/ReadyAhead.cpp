#include "frontend/sdl/ReadyAhead.h"

#include "frontend/sdl/Letterbox.h"
#include "frontend/sdl/SceneRenderer.h"
#include "frontend/sdl/ScreenShape.h"
#include "platform/AudioOutput.h"
#include "platform/Engine.h"
#include "platform/MemorySaveStore.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"

namespace hope {

namespace {

constexpr double kFirstFrame = 1.0 / 60.0;

}  // namespace

bool ReadyAhead::LeadsToAGame(const std::string& scene) {
    return scene == "MainMenu" || scene == "Intro";
}

bool ReadyAhead::Step(Engine& engine, SceneRenderer& renderer, const Letterbox& box, bool quiet) {
    Scene* scene = engine.CurrentScene();
    const bool menu = scene != nullptr && LeadsToAGame(scene->Name());
    const bool game = scene != nullptr && scene->Name() == kPlannedScene;
    if (!menu && !game) {
        plannedFor_ = ~std::uint64_t{0};
        sounds_.clear();
        return false;
    }
    if (!quiet) return renderer.HasPlanned() || !sounds_.empty();
    // The menu and the slideshow after it share one plan: a new game's.
    const std::uint64_t sceneNumber = menu ? 0 : engine.ScenesLoaded();
    if (plannedFor_ != sceneNumber || plannedScale_ != box.Scale()) {
        plannedFor_ = sceneNumber;
        plannedScale_ = box.Scale();
        sounds_.clear();
        if (menu) {
            PlanNewGame(engine, renderer, box);
        } else if (SceneObject* panel = scene->Find(kHiddenPanel);
                   panel != nullptr && !panel->ActiveInHierarchy()) {
            renderer.PlanAhead(*scene, box, panel);
        }
        return renderer.HasPlanned() || !sounds_.empty();
    }
    // The loops first: a piece decoded whole takes longer than any picture, and the time
    // on the menu may run out before every picture is made.
    if (!sounds_.empty()) {
        engine.audio().Prepare(sounds_.back());
        sounds_.pop_back();
    } else {
        renderer.PrepareNext();
    }
    return renderer.HasPlanned() || !sounds_.empty();
}

void ReadyAhead::PlanNewGame(Engine& engine, SceneRenderer& renderer, const Letterbox& box) {
    if (!engine.loader().Has(kPlannedScene)) return;
    // A new game's first day, as New game shows it, on a store that nothing else sees:
    // the player's save is neither read for it nor written.
    MemorySaveStore store;
    Engine aside(store, 1);
    aside.log().SetEcho(false);
    aside.device().SetHeadless(true);
    aside.language() = engine.language();
    aside.loader() = engine.loader();
    if (!aside.LoadScene(kPlannedScene) || aside.CurrentScene() == nullptr) return;
    // Its first frame too: what appears once the scene runs (a bird's flight, a lit
    // window) is in the first picture the player sees.
    aside.Frame(kFirstFrame);
    ApplyScreenShape(*aside.CurrentScene(), box);
    renderer.PlanAhead(*aside.CurrentScene(), box);
    // The loops it starts with.
    for (const auto layer : {AudioOutput::Layer::Music, AudioOutput::Layer::Ambience}) {
        const std::string& clip = aside.recordedAudio().Looping(layer).clip;
        if (!clip.empty()) sounds_.push_back(SoundClip{clip});
    }
}

}  // namespace hope
