#pragma once

#include <cstdint>
#include <vector>

#include "platform/SceneComponent.h"

namespace hope {

class SourceManager;
class TextLabel;
class PushButton;
class SceneObject;

// Construction of the harbour (0) and the university (1), one at a time, over day steps.
class BuildingPanel : public SceneComponent {
public:
    SourceManager* sourceManager = nullptr;
    std::vector<PushButton*> BuildButtons;
    std::vector<PushButton*> AccessButtons;
    std::vector<TextLabel*> BuildButtonTexts;
    TextLabel* BuildingTimeText = nullptr;
    TextLabel* İnşaattakiBinaText = nullptr;
    TextLabel* MaxİnşaText = nullptr;
    std::int32_t İnşaattakiBina = 0;
    std::int32_t Maxİnşa = 1;
    std::int32_t BuildingTime = 0;
    std::int32_t İnşaatNaşladıMı = 0;
    std::int32_t LimanİnşaEdildiMi = 0;
    std::int32_t ÜniversiteİnşaEdildiMi = 0;

    // One day of the running construction.
    void İnşaEdildi();
    void chechkBuildingPanels();
    void UpdateTexts();
};

}  // namespace hope
