/*
 * Moves a running construction on by one day per call, finishes it when the days run out, and sets
 * the panel's buttons and numbers to match. A building's state is 0 when it can be ordered, 1
 * while it is being built and 2 once it stands; the 2 is also written to the store.
 */
#include "economy/BuildingPanel.h"

#include "persistence/SaveKeys.h"
#include "platform/PushButton.h"
#include "platform/SaveStore.h"
#include "platform/SceneObject.h"
#include "platform/TextLabel.h"

namespace hope {

void BuildingPanel::İnşaEdildi() {
    // Does nothing unless a construction runs. With BuildingTime at 2, the first call leaves 1 and
    // returns below; the second reaches 0 and finishes.
    if (BuildingTime <= 0 || İnşaatNaşladıMı != 1) return;
    BuildingTime -= 1;
    UpdateTexts();
    if (BuildingTime != 0) return;
    İnşaattakiBina -= 1;
    İnşaatNaşladıMı = 0;
    const auto finish = [&](std::size_t index, const char* key) {
        if (index < BuildButtons.size()) BuildButtons[index]->SetInteractable(false);
        if (index < AccessButtons.size()) AccessButtons[index]->owner().SetActive(true);
        if (index < BuildButtonTexts.size()) BuildButtonTexts[index]->SetText("You have");
        services().store.SetInt(key, 2);
    };
    if (LimanİnşaEdildiMi == 1) {
        LimanİnşaEdildiMi = 2;
        finish(0, keys::LimanİnşaEdildiMi);
    }
    if (ÜniversiteİnşaEdildiMi == 1) {
        ÜniversiteİnşaEdildiMi = 2;
        finish(1, keys::ÜniversiteİnşaEdildiMi);
    }
    // İnşaatNaşladıMı must already be 0 here, so that a building still at state 0 gets its order
    // button back.
    chechkBuildingPanels();
    UpdateTexts();
}

void BuildingPanel::chechkBuildingPanels() {
    // Built buildings keep their access buttons; the others can be ordered when idle.
    const std::int32_t states[2] = {LimanİnşaEdildiMi, ÜniversiteİnşaEdildiMi};
    for (std::size_t i = 0; i < 2; ++i) {
        if (i < AccessButtons.size()) AccessButtons[i]->owner().SetActive(states[i] == 2);
        if (i < BuildButtons.size()) BuildButtons[i]->SetInteractable(states[i] == 0 && İnşaatNaşladıMı == 0);
    }
}

void BuildingPanel::UpdateTexts() {
    if (BuildingTimeText != nullptr) BuildingTimeText->SetText(std::to_string(BuildingTime));
    if (İnşaattakiBinaText != nullptr) İnşaattakiBinaText->SetText(std::to_string(İnşaattakiBina));
    if (MaxİnşaText != nullptr) MaxİnşaText->SetText(std::to_string(Maxİnşa));
}

}  // namespace hope
