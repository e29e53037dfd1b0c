#pragma once

#include "content/CardContent.h"
#include "platform/Routine.h"
#include "platform/SceneComponent.h"
#include "platform/SoundClip.h"

namespace hope {

class SourceManager;
class PanelManager;
class WorkersPanel;
class MainStoryManager;
class PlatformController;
class SoundPlayer;

// The two options of one card and what choosing one does to the settlement.
class selectioneffects final : public SceneComponent {
  public:
    // Stops the scene's build, naming them, if links it cannot work without were not made.
    void CheckWiring() const override;

    SourceManager* sourceManager = nullptr;
    PanelManager* panelManager = nullptr;
    WorkersPanel* workersPanel = nullptr;
    MainStoryManager* mainStoryManager = nullptr;
    PlatformController* platformController = nullptr;
    SoundPlayer* audiosource = nullptr;
    SoundClip CardSkipSound;
    float ironEffect1 = 0;
    float WaterEffect1 = 0;
    float OilEffect1 = 0;
    float FoodEffect1 = 0;
    float HopeEffect1 = 0;
    float RichAndPoorEffect1 = 0;
    float AdultPopulationEffect1 = 0;
    float ChildPopulationEffect1 = 0;
    float ironEffect2 = 0;
    float WaterEffect2 = 0;
    float OilEffect2 = 0;
    float FoodEffect2 = 0;
    float HopeEffect2 = 0;
    float RichAndPoorEffect2 = 0;
    float AdultPopulationEffect2 = 0;
    float ChildPopulationEffect2 = 0;

    // The card's option buttons answer no tap for this long after the card comes into
    // view, so that the second tap of a double tap on the card before never answers this
    // one unseen.
    static constexpr double kTimeToRead = 0.3;

    void Choose(int choice);
    // Whether the stocks can pay option 1 or 2 of this card.
    bool CanPay(int choice) const;
    // Whether the card may be let pass: the stocks can pay neither option.
    bool MayLetPass() const;
    // Option 1 or 2 of this card in numbers, as the card's file gives them (any other
    // choice reads option 2).
    CardEffects Option(int choice) const;
    // The way on when neither option can be paid: the day passes, the stores, the
    // buildings, the ships and the story move on, and the card goes unanswered.
    void WaitADay();

  private:
    void NextDay();
    Routine WaitAndRemove();
};

}  // namespace hope
