/*
 * Drives the pause panel and the settings on it. Start brings the sliders, the effect players and
 * the music in line with the stored volumes and hides the panels; from then on a slider's listener
 * calls SetMusicVolume or SetEffectsVolume, which store the value and then apply it. The rest of
 * the game is reached through callbacks, which are skipped when empty.
 */
#include "game/menus/PauseMenu.h"

#include "colony/SaveKeys.h"
#include "game/saving/Settings.h"
#include "platform/LanguageSetting.h"
#include "platform/SaveStore.h"
#include "platform/SceneObject.h"
#include "platform/SoundPlayer.h"
#include "platform/ValueSlider.h"
#include "platform/Wiring.h"

namespace hope {

void PauseMenu::Start() {
    const SaveStore& store = services().store;
    // The sliders show the stored settings without storing them again.
    const float music = settings::Music(store);
    const float effects = settings::Effects(store);
    if (MusicSlider != nullptr) {
        MusicSlider->SetValueWithoutNotify(music);
        MusicSlider->AddListener([this](float v) { SetMusicVolume(v); });
    }
    if (EffectsSlider != nullptr) {
        EffectsSlider->SetValueWithoutNotify(effects);
        EffectsSlider->AddListener([this](float v) { SetEffectsVolume(v); });
    }
    // The players and the music are told directly, since setting the sliders without notice
    // reaches no listener.
    for (SoundPlayer* player : effectPlayers) player->SetVolume(effects);
    if (onMusicVolume) onMusicVolume(music);
    if (PausePanel != nullptr) PausePanel->SetActive(false);
    if (HowToPlayPanel != nullptr) HowToPlayPanel->SetActive(false);
}

void PauseMenu::Open() {
    if (PausePanel != nullptr) PausePanel->SetActive(true);
}

void PauseMenu::Resume() {
    // How to play is hidden too, so that it isn't still open at the next pause.
    if (HowToPlayPanel != nullptr) HowToPlayPanel->SetActive(false);
    if (PausePanel != nullptr) PausePanel->SetActive(false);
}

void PauseMenu::SetMusicVolume(float volume) {
    services().store.SetFloat(settings::MusicVolume, volume);
    // The value is read back through settings::Music, so the music gets the same reading of the
    // store as in Start.
    if (onMusicVolume) onMusicVolume(settings::Music(services().store));
}

void PauseMenu::SetEffectsVolume(float volume) {
    services().store.SetFloat(settings::EffectsVolume, volume);
    const float v = settings::Effects(services().store);
    for (SoundPlayer* player : effectPlayers) player->SetVolume(v);
}

void PauseMenu::SetLanguage(const std::string& language) {
    // Another name is turned away before anything is stored or changed.
    if (language != "Turkish" && language != "English") return;
    services().store.SetString(keys::LocalizationSetting, language);
    services().language.SetLanguage(language);
    // Called last, so that the listener finds the new language already set.
    if (onLanguage) onLanguage();
}

void PauseMenu::OpenHowToPlay() {
    if (HowToPlayPanel != nullptr) HowToPlayPanel->SetActive(true);
}

void PauseMenu::CloseHowToPlay() {
    if (HowToPlayPanel != nullptr) HowToPlayPanel->SetActive(false);
}

void PauseMenu::BackToMainMenu() {
    // Nothing is saved or hidden here: leaving is wholly up to the callback.
    if (onLeave) onLeave();
}

void PauseMenu::CheckWiring() const {
    Wiring("PauseMenu")
        .Needs("PausePanel", PausePanel)
        .Needs("HowToPlayPanel", HowToPlayPanel)
        .Needs("MusicSlider", MusicSlider)
        .Needs("EffectsSlider", EffectsSlider)
        .NeedsAll("effectPlayers", effectPlayers, 0)
        .Check();
}

}  // namespace hope
