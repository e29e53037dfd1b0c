#pragma once

#include <cstdint>
#include <vector>

#include "platform/SceneComponent.h"

namespace hope {

class SourceManager;
class TextLabel;
class PushButton;

// Ships sent to London (0), New York (1), Paris (2) and İstanbul (3).
class ShipYard : public SceneComponent {
public:
    SourceManager* sourceManager = nullptr;
    std::vector<std::int32_t> ShipReturnTime;
    std::vector<std::int32_t> ShipGittiMi;
    std::vector<TextLabel*> ShipReturnTimeText;
    TextLabel* MaxShipText = nullptr;
    TextLabel* GörevdekiShipText = nullptr;
    PushButton* ShipArrivedButton = nullptr;
    std::int32_t GörevdekiShip = 0;
    std::int32_t MaxShip = 1;

    // One day for every ship at sea.
    void ShipReturn();
    void UpdateTexts(int index);
    void ShipValuesSetYedek();
    void ShipValuesGetYedek();

private:
    // Back and waiting to be received: the countdown at 0, the mission not yet closed.
    bool IsReturned(std::size_t city) const;
    bool AnyReturned() const;
    void ShowArrivedButton(bool shown);
};

}  // namespace hope
