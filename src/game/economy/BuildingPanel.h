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
class TextLabel;
class PushButton;
class SoundPlayer;

// Construction of the harbour (0) and the university (1), one at a time, over day steps.
class BuildingPanel : public SceneComponent {
  public:
    explicit BuildingPanel(Colony& colony);

    // Stops the scene's build, naming them, if links it cannot work without were not made.
    void CheckWiring() const override;

    // Per building: the price of each of the four resources, and the day steps it takes.
    static constexpr const float (&kPrices)[2] = Colony::Construction::kPrices;
    static constexpr const std::int32_t (&kBuildDays)[2] = Colony::Construction::kBuildDays;

    SourceManager* sourceManager = nullptr;
    WorkersPanel* workersPanel = nullptr;
    std::vector<PushButton*> AçılacakBuildingsButtons;
    std::vector<PushButton*> İnşaEtButtons;
    std::vector<TextLabel*> İnşaEtButtonsText;
    TextLabel* BuildingTimeText = nullptr;
    TextLabel* İnşaattakiBinaText = nullptr;
    TextLabel* MaxİnşaText = nullptr;
    // The colony's construction, under the names the saves and the scripts know.
    Colony& colony;
    Colony::Construction& construction;
    std::int32_t& İnşaattakiBina;
    std::int32_t& Maxİnşa;
    std::int32_t& BuildingTime;
    std::int32_t& İnşaatNaşladıMı;
    std::int32_t& LimanİnşaEdildiMi;
    std::int32_t& ÜniversiteİnşaEdildiMi;
    SoundPlayer* audioSource = nullptr;
    SoundClip constructionSound;

    void Start() override { chechkBuildingPanels(); }
    void İnşaEt(int index);
    void ChangeSources(int İronEffect, int WaaterEffect, int OilEffect, int FoodEffect, int index);
    // One day of the running construction.
    void İnşaEdildi();
    void chechkBuildingPanels();
    void UpdateTexts();

  private:
    Routine WaitAndRemove();
    void SetCaption(std::size_t index, const char* caption);
    void SetBuildable(std::size_t index, bool buildable);
};

}  // namespace hope
