#pragma once

#include <cstdint>
#include <vector>

#include "colony/Colony.h"
#include "platform/Routine.h"
#include "platform/SceneComponent.h"
#include "platform/SoundClip.h"

namespace hope {

class SourceManager;
class WorkersPanel;
class PanelManager;
class TextLabel;
class PushButton;
class SceneObject;
class SoundPlayer;

// The two laws, child labour (0) and extra working time (1), and their cooldown.
class LawButtonsFunctions : public SceneComponent {
  public:
    explicit LawButtonsFunctions(Colony& colony)
        : colony(colony), lawLeftDay(colony.laws.lawLeftDay) {}

    // Stops the scene's build, naming them, if links it cannot work without were not made.
    void CheckWiring() const override;

    static constexpr std::int32_t kCooldown = Colony::Laws::kCooldown;
    static constexpr float kHopeCost = Colony::Laws::kHopeCost;

    SourceManager* sourceManager = nullptr;
    WorkersPanel* workersPanel = nullptr;
    PanelManager* panelManager = nullptr;
    TextLabel* countdownText = nullptr;
    Colony& colony;
    // The colony's cooldown, under the name the saves know.
    std::int32_t& lawLeftDay;
    std::vector<PushButton*> LawButtons;
    std::vector<SceneObject*> LawImages;
    SoundPlayer* audioSource = nullptr;
    std::vector<SoundClip> NewLaws;
    SoundClip GaveHit;

    void Start() override;
    void ChildWorkersLawClick();
    void ExtraWorkTimeLawClick();
    // One card change of the cooldown.
    void UpdateLawPnlText();
    // Puts back a cooldown that cards drawn by the game itself (a start, a restore) counted
    // down: only the cards the player sees shorten it.
    void KeepCooldown(std::int32_t days);

  private:
    Routine LawSound();
    void Lock();
    void ShowCountdown();
    void SetSliderMaximum();
    void CheckSliders();
};

}  // namespace hope
