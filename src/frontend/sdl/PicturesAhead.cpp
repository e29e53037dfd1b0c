#include "frontend/sdl/PicturesAhead.h"

#include "frontend/sdl/Letterbox.h"
#include "frontend/sdl/SceneRenderer.h"
#include "frontend/sdl/ScreenShape.h"
#include "platform/Engine.h"
#include "platform/MemorySaveStore.h"
#include "platform/Scene.h"

namespace hope {

namespace {

constexpr double kFirstFrame = 1.0 / 60.0;

}  // namespace

bool PicturesAhead::Step(Engine& engine, SceneRenderer& renderer, const Letterbox& box,
                         bool quiet) {
    const Scene* scene = engine.CurrentScene();
    if (scene == nullptr || scene->Name() != kFromScene) {
        // Left the menu: what was not made yet is made when drawn, and the next visit to
        // the menu plans again (a game played since may have let the pictures go).
        planned_ = false;
        return false;
    }
    if (!quiet) return renderer.HasPlanned();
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
        return renderer.HasPlanned();
    }
    renderer.PrepareNext();
    return renderer.HasPlanned();
}

}  // namespace hope
