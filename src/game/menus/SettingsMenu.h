#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/SceneComponent.h"

namespace hope {

class SceneObject;

// The player's settings a phone player looks for, opened from the main menu and the pause:
// the size of every text, calm motion, a vibration on a choice and a warning, the language.
// Each is stored at once, for every game and every start after, and shown on the scene at
// once.
class SettingsMenu : public SceneComponent {
  public:
    // Stops the scene's build, naming them, if links it cannot work without were not made.
    void CheckWiring() const override;

    SceneObject* SettingsPanel = nullptr;
    // The vibration's caption and switches: hidden where the device cannot vibrate.
    std::vector<SceneObject*> hapticsRow;
    // Sets the language the way the scene's own language buttons do.
    std::function<void(const std::string&)> setLanguage;

    void Start() override;

    void Open();
    void Close();
    void SetTextSize(int textSize);
    void SetReducedMotion(bool reduced);
    void SetHaptics(bool on);
    void SetLanguage(const std::string& language);
};

}  // namespace hope
