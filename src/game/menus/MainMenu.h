#pragma once

#include <cstdint>
#include <string>

#include "content/LinksContent.h"
#include "platform/Routine.h"
#include "platform/SceneComponent.h"

namespace hope {

class SceneObject;
class PushButton;

// The main menu: continue the saved game, start a new one (asking first when one
// exists), erase the saved data, quit, and the studio's pages.
class MainMenu : public SceneComponent {
  public:
    // Stops the scene's build, naming them, if links it cannot work without were not made.
    void CheckWiring() const override;

    using Links = StudioLinks;

    SceneObject* LoadingPanel = nullptr;
    std::int32_t FirstEnterTheGame = 0;
    SceneObject* NewGamePanel = nullptr;
    SceneObject* AçıklamaPanel = nullptr;
    PushButton* ContinueButton = nullptr;
    // The question before the saved data is erased; it carries the yes and no controls.
    SceneObject* DeletePanel = nullptr;
    Links links;

    void Start() override;
    void DataGet();
    void DataSet();
    void Continue(const std::string& NextSceneName);
    void NewGame(const std::string& NextSceneName);
    void NewGameEvet(const std::string& NextSceneName);
    void NewGaMeHayır();
    void Quit();
    // The delete-data control: asks first.
    void DeleteDataSor();
    // Its yes: erases the saved game, keeping the chosen language.
    void DeleteData();
    void DeleteDataHayır();
    void AçıklamaPanelCloseButton();
    void OpenTiktok();
    void OpenYoutube();
    void OpenInstagram();
    void OpenTwitter();
    void OpenFacebook();
    void OpenDiscord();

  private:
    // A lost or damaged menu flag neither hides a saved game nor lets New game overwrite it.
    void KeepTheSavedGame();
    Routine DelayedLoadScene(std::string sceneName);
    void Open(const std::string& address);
};

}  // namespace hope
