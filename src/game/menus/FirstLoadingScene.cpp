/*
 * Shows the loading panel at start and loads the main menu from a routine.
 */
#include "game/menus/FirstLoadingScene.h"

#include "platform/SceneLoader.h"
#include "platform/SceneObject.h"
#include "platform/Wiring.h"

namespace hope {

void FirstLoadingScene::Start() {
    LoadMainMenu();
}

void FirstLoadingScene::LoadMainMenu() {
    LoadingPanel->SetActive(true);
    StartRoutine(MainMenuLoader());
}

Routine FirstLoadingScene::MainMenuLoader() {
    // The load is asked for only after this pause, with the panel already shown.
    co_await WaitForSeconds(0.2);
    services().loader.LoadScene("MainMenu");
}

void FirstLoadingScene::CheckWiring() const {
    Wiring("FirstLoadingScene").Needs("LoadingPanel", LoadingPanel).Check();
}

}  // namespace hope
