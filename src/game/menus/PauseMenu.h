#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/SceneComponent.h"

namespace hope {

class SceneObject;
class ValueSlider;
class SoundPlayer;

// The game's pause: opened from the menu button of the game screen, it holds the
// settings (music and effects volume, the language), how to play, the way back to the
// main menu, and resume. The settings are the player's and are stored as such.
class PauseMenu : public SceneComponent {
  public:
    // Stops the scene's build, naming them, if links it cannot work without were not made.
    void CheckWiring() const override;

    SceneObject* PausePanel = nullptr;
    SceneObject* HowToPlayPanel = nullptr;
    ValueSlider* MusicSlider = nullptr;
    ValueSlider* EffectsSlider = nullptr;
    // The players of the game's sounds, which follow the effects volume.
    std::vector<SoundPlayer*> effectPlayers;
    // Told the new music volume, 0–1.
    std::function<void(float)> onMusicVolume;
    // Told after the language changed, so the game's lists in use follow it.
    std::function<void()> onLanguage;
    // Saves the game and leaves for the main menu.
    std::function<void()> onLeave;

    void Start() override;

    void Open();
    void Resume();
    void SetMusicVolume(float volume);
    void SetEffectsVolume(float volume);
    void SetLanguage(const std::string& language);
    void OpenHowToPlay();
    void CloseHowToPlay();
    void BackToMainMenu();
};

}  // namespace hope
