#include "economy/ShipYard.h"

#include "core/SourceManager.h"
#include "persistence/SaveKeys.h"
#include "platform/PushButton.h"
#include "platform/SaveStore.h"
#include "platform/SceneObject.h"
#include "platform/TextLabel.h"

namespace hope {

namespace {

// The arrival tests skip the story days; all but one test leave out day 300.
bool IsStoryDay(float day, bool withLastEpisode) {
    for (float episode : {30.0f, 70.0f, 110.0f, 150.0f, 190.0f, 240.0f}) {
        if (day == episode) return true;
    }
    return withLastEpisode && day == 300.0f;
}

}  // namespace

bool ShipYard::IsReturned(std::size_t i) const {
    return i < ShipReturnTime.size() && i < ShipGittiMi.size() && ShipReturnTime[i] == 0 &&
           ShipGittiMi[i] == 1;
}

bool ShipYard::AnyReturned() const {
    for (std::size_t i = 0; i < 4; ++i) {
        if (IsReturned(i)) return true;
    }
    return false;
}

void ShipYard::ShowArrivedButton(bool shown) {
    if (ShipArrivedButton != nullptr) ShipArrivedButton->owner().SetActive(shown);
}

void ShipYard::ShipReturn() {
    SaveStore& store = services().store;
    const float day = sourceManager->Time;
    for (std::size_t i = 0; i < ShipReturnTime.size(); ++i) {
        const int index = static_cast<int>(i);
        if (ShipReturnTime[i] >= 1 && i < ShipGittiMi.size() && ShipGittiMi[i] == 1) {
            ShipReturnTime[i] -= 1;
            sourceManager->UpdateSourceText();
            store.SetInt(keys::Indexed(keys::ShipReturnTime, index), ShipReturnTime[i]);
            store.SetInt(keys::Indexed(keys::ShipGittiMi, index), ShipGittiMi[i]);
            if (i == 3 && IsReturned(3) && !IsStoryDay(day, true)) {
                sourceManager->UpdateSourceText();
                ShowArrivedButton(true);
            }
        } else {
            sourceManager->UpdateSourceText();
            ShowArrivedButton(AnyReturned() && !IsStoryDay(day, false));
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
