#include "economy/ShipYard.h"

#include "core/SourceManager.h"
#include "core/selectioneffects.h"
#include "persistence/SaveKeys.h"
#include "platform/PushButton.h"
#include "platform/SaveStore.h"
#include "platform/SceneObject.h"
#include "platform/TextLabel.h"

namespace hope {

void ShipYard::ShipReturn() {
    SaveStore& store = services().store;
    const auto anyReturned = [&] {
        for (std::int32_t state : ShipGittiMi) {
            if (state == 2) return true;
        }
        return false;
    };
    const auto showArrived = [&](bool shown) {
        if (ShipArrivedButton != nullptr) ShipArrivedButton->owner().SetActive(shown);
    };
    const bool storyDay = selectioneffects::IsEpisodeDay(sourceManager->Time);
    for (std::size_t i = 0; i < ShipReturnTime.size(); ++i) {
        const int index = static_cast<int>(i);
        if (ShipReturnTime[i] >= 1 && i < ShipGittiMi.size() && ShipGittiMi[i] == 1) {
            ShipReturnTime[i] -= 1;
            if (ShipReturnTime[i] == 0) ShipGittiMi[i] = 2;
            sourceManager->UpdateSourceText();
            store.SetInt(keys::Indexed(keys::ShipReturnTime, index), ShipReturnTime[i]);
            store.SetInt(keys::Indexed(keys::ShipGittiMi, index), ShipGittiMi[i]);
            if (i == 3 && ShipGittiMi[i] == 2 && !storyDay) {
                sourceManager->UpdateSourceText();
                showArrived(true);
            }
        } else {
            sourceManager->UpdateSourceText();
            showArrived(anyReturned() && !storyDay);
        }
    }
}

void ShipYard::UpdateTexts(int index) {
    const std::size_t i = static_cast<std::size_t>(index);
    if (i < ShipReturnTimeText.size() && i < ShipReturnTime.size() && ShipReturnTimeText[i] != nullptr) {
        ShipReturnTimeText[i]->SetText(std::to_string(ShipReturnTime[i]));
    }
    if (MaxShipText != nullptr) MaxShipText->SetText(std::to_string(MaxShip));
    if (GörevdekiShipText != nullptr) GörevdekiShipText->SetText(std::to_string(GörevdekiShip));
}

void ShipYard::ShipValuesSetYedek() {
    SaveStore& store = services().store;
    for (std::size_t i = 0; i < ShipReturnTime.size(); ++i) {
        const int index = static_cast<int>(i);
        store.SetInt(keys::Backup(keys::Indexed(keys::ShipReturnTime, index)), ShipReturnTime[i]);
        store.SetInt(keys::Backup(keys::Indexed(keys::ShipGittiMi, index)),
                     i < ShipGittiMi.size() ? ShipGittiMi[i] : 0);
    }
    store.Flush();
}

void ShipYard::ShipValuesGetYedek() {
    SaveStore& store = services().store;
    for (std::size_t i = 0; i < ShipReturnTime.size(); ++i) {
        const int index = static_cast<int>(i);
        ShipReturnTime[i] = store.GetInt(keys::Backup(keys::Indexed(keys::ShipReturnTime, index)));
        if (i < ShipGittiMi.size()) {
            ShipGittiMi[i] = store.GetInt(keys::Backup(keys::Indexed(keys::ShipGittiMi, index)));
        }
    }
}

}  // namespace hope
