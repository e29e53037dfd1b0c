#pragma once

#include "platform/Routine.h"
#include "platform/SceneComponent.h"

namespace hope {

class SceneObject;

// The start-up scene: shows the loading panel and moves on to the main menu.
class FirstLoadingScene : public SceneComponent {
  public:
    // Stops the scene's build, naming them, if links it cannot work without were not made.
    void CheckWiring() const override;

    SceneObject* LoadingPanel = nullptr;

    void Start() override;
    void LoadMainMenu();
    Routine MainMenuLoader();
};

}  // namespace hope
