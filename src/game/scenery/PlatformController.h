#pragma once

#include <vector>

#include "platform/Colour.h"
#include "platform/Routine.h"
#include "platform/SceneComponent.h"

namespace hope {

class SourceManager;
class SceneObject;
class AnimationDriver;
class SpriteView;
class ImageView;
class PushButton;

// The settlement scene in step with the game: the weather or event of the card on show,
// the mood of the sky (night, blood moon, sunshine), and a lit window for every ten people.
class PlatformController : public SceneComponent {
  public:
    // Stops the scene's build, naming them, if links it cannot work without were not made.
    void CheckWiring() const override;

    SourceManager* sourceManager = nullptr;
    std::vector<SceneObject*> Windows;
    AnimationDriver* animator = nullptr;
    std::vector<SceneObject*> Effects;
    std::vector<SceneObject*> FiretargetPositions;
    SceneObject* RaintargetPosition = nullptr;
    SceneObject* BirdtargetPosition = nullptr;
    std::vector<SceneObject*> ElectricSparkEffectTargetPos;
    SceneObject* SızıntıtargetPosition = nullptr;
    SceneObject* WindtargetPosition = nullptr;
    SceneObject* SnowtargetPosition = nullptr;
    std::vector<SceneObject*> spawnedObjects;
    // The layer the effects are spawned into: over the settlement, under the interface.
    // Without one they go to the top of the scene.
    SceneObject* weatherLayer = nullptr;
    float destroyDelay = 7;
    Routine colorTransitionCoroutine;
    std::vector<SpriteView*> gameSceneSpriteRenderers;
    std::vector<ImageView*> PanelsImage;
    SpriteView* SkyRender = nullptr;
    Colour nightColors;
    Colour bloodMoonColors;
    Colour SunColors;
    Colour BaseColor{0, 0, 0, 0};
    std::vector<Colour> SkyColors;
    Colour SkyeBaseColor{0, 0, 0, 0};
    float colorTransitionSpeed = 0.5f;
    SceneObject* SelectionPool = nullptr;
    bool kanlıAy = false;
    bool Sun = false;

    // The card the scene opens on shows its mood as it was left: no fade, no locked options.
    void Start() override;
    void WindowsActive();
    void EfectManager();
    // Winds the weather down for a conversation and brings the night back.
    void EffectMainStory();
    // 0 blood moon, 1 night, 2 sunshine.
    void StartColorTransition(int HangiGeçiş);

  private:
    void WindDown();
    Routine DestroySpawnedObjectsWithDelay();
    Routine WaitAndOpen(std::size_t index);
    Routine WaitAndClose(std::size_t index);
    Routine ColorTransition(int HangiGeçiş);
    // The tints of a mood (scene, sky, panels, the options' pictures) a fraction u of the way.
    void Tint(int HangiGeçiş, float u, const std::vector<ImageView*>& options);
    void Spawn(SceneObject* original, SceneObject* target);
    SceneObject* RandomOf(const std::vector<SceneObject*>& targets);

    // The buttons the running transition locked, and the kind it fades to.
    std::vector<PushButton*> lockedButtons_;
    int lastKind_ = 1;
    bool opening_ = false;
};

}  // namespace hope
