/*
 * Shows and hides the settings panel and carries out what its controls choose. Text size, motion
 * and vibration go straight to the save store, and the first two are then applied to the scene as
 * well. The language is only handed to a callback, and with none set the choice is dropped.
 */
#include "game/menus/SettingsMenu.h"

#include "game/saving/Settings.h"
#include "platform/Device.h"
#include "platform/SaveStore.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/Wiring.h"

namespace hope {

void SettingsMenu::Start() {
    if (SettingsPanel != nullptr) SettingsPanel->SetActive(false);
    const bool vibrates = services().device.CanVibrate();
    for (SceneObject* o : hapticsRow) o->SetActive(vibrates);
}

void SettingsMenu::Open() {
    if (SettingsPanel != nullptr) SettingsPanel->SetActive(true);
}

void SettingsMenu::Close() {
    if (SettingsPanel != nullptr) SettingsPanel->SetActive(false);
}

void SettingsMenu::SetTextSize(int textSize) {
    // Sizes run from 0 to kTextSizes - 1; any other value leaves both the store and the scene as
    // they were.
    if (textSize < 0 || textSize >= settings::kTextSizes) return;
    services().store.SetInt(settings::TextSize, textSize);
    scene().SetTextScale(settings::TextScaleOf(textSize));
}

void SettingsMenu::SetReducedMotion(bool reduced) {
    // Once chosen, the player's word counts over the device's.
    services().store.SetInt(settings::ReducedMotion, reduced ? 1 : 0);
    scene().SetReducedMotion(reduced);
}

void SettingsMenu::SetHaptics(bool on) {
    services().store.SetInt(settings::Haptics, on ? 1 : 0);
}

void SettingsMenu::SetLanguage(const std::string& language) {
    if (setLanguage) setLanguage(language);
}

void SettingsMenu::CheckWiring() const {
    Wiring("SettingsMenu")
        .Needs("SettingsPanel", SettingsPanel)
        .NeedsAll("hapticsRow", hapticsRow, 1)
        .Check();
}

}  // namespace hope
