#include "game/menus/MainMenu.h"

#include "colony/SaveKeys.h"
#include "game/menus/Example.h"
#include "game/saving/SaveWarning.h"
#include "game/saving/SavedValueCheck.h"
#include "game/saving/Settings.h"
#include "platform/Device.h"
#include "platform/LanguageSetting.h"
#include "platform/Log.h"
#include "platform/PushButton.h"
#include "platform/SaveStore.h"
#include "platform/SceneLoader.h"
#include "platform/SceneObject.h"
#include "platform/Wiring.h"

namespace hope {

void MainMenu::Start() {
    DataGet();
    KeepTheSavedGame();
    if (FirstEnterTheGame == 0) ContinueButton->SetInteractable(false);
    if (FirstEnterTheGame == 1) ContinueButton->SetInteractable(true);
    if (LoadingPanel != nullptr && NewGamePanel != nullptr) {
        LoadingPanel->SetActive(false);
        NewGamePanel->SetActive(false);
    }
    if (DeletePanel != nullptr) DeletePanel->SetActive(false);
}

void MainMenu::DataGet() {
    FirstEnterTheGame = services().store.GetInt(keys::FirstEnterTheGameMenu);
}

void MainMenu::KeepTheSavedGame() {
    SaveStore& store = services().store;
    const bool intact = store.KindOf(keys::FirstEnterTheGameMenu) == SaveStore::Kind::Int &&
                        (FirstEnterTheGame == 0 || FirstEnterTheGame == 1);
    const bool saved = SavedValueCheck::Started(store);
    if (intact && (FirstEnterTheGame == 1 || !saved)) return;
    // The flag was lost or damaged. A colony in the store is the player's game: Continue
    // takes it up, and New game asks before it is erased. Without one there is nothing to
    // continue, and New game simply begins.
    const std::int32_t now = saved ? 1 : 0;
    const bool absent = store.KindOf(keys::FirstEnterTheGameMenu) == SaveStore::Kind::Absent;
    // A new player's store holds nothing yet: there is nothing lost to tell of.
    if (absent && !saved) {
        FirstEnterTheGame = now;
        store.SetInt(keys::FirstEnterTheGameMenu, now);
        return;
    }
    services().log.Warning(std::string("The saved flag \"") + keys::FirstEnterTheGameMenu +
                           "\" is " + (absent ? "missing" : "unusable") + "; " +
                           std::to_string(now) + " is taken instead, as the saved game is " +
                           (saved ? "there." : "not."));
    FirstEnterTheGame = now;
    store.SetInt(keys::FirstEnterTheGameMenu, now);
    if (saved) SaveWarning::ValuesReplaced(store.KeepCopy());
}

void MainMenu::DataSet() {
    services().store.SetInt(keys::FirstEnterTheGameMenu, FirstEnterTheGame);
    services().store.SetInt(keys::DilSeçildi, Example::DilSeçildi);
}

Routine MainMenu::DelayedLoadScene(std::string sceneName) {
    LoadingPanel->SetActive(true);
    co_await WaitForSeconds(0.08);
    services().loader.LoadScene(sceneName);
}

void MainMenu::Continue(const std::string& NextSceneName) {
    StartRoutine(DelayedLoadScene(NextSceneName));
}

void MainMenu::NewGame(const std::string& NextSceneName) {
    if (FirstEnterTheGame == 1) {
        NewGamePanel->SetActive(true);
        return;
    }
    if (FirstEnterTheGame != 0) return;
    FirstEnterTheGame = 1;
    Example::DilSeçildi = 1;
    DataSet();
    services().log.Message("Kaydedildi" + std::to_string(FirstEnterTheGame));
    StartRoutine(DelayedLoadScene(NextSceneName));
}

void MainMenu::NewGameEvet(const std::string& NextSceneName) {
    SaveStore& store = services().store;
    std::string language = store.GetString(keys::LocalizationSetting);
    // Erased while the menu was open, the store has no language to keep: keep the one on
    // screen, so that every scene after finds Turkish or English.
    if (language.empty()) language = services().language.Language();
    const settings::Kept kept = settings::Keep(store);
    store.DeleteAll();
    settings::PutBack(store, kept);
    FirstEnterTheGame = 1;
    Example::DilSeçildi = 1;
    store.SetString(keys::LocalizationSetting, language);
    store.Flush();
    DataSet();
    StartRoutine(DelayedLoadScene(NextSceneName));
}

void MainMenu::NewGaMeHayır() {
    NewGamePanel->SetActive(false);
}

void MainMenu::Quit() {
    services().device.Quit();
}

void MainMenu::DeleteDataSor() {
    if (DeletePanel != nullptr) {
        DeletePanel->SetActive(true);
    } else {
        DeleteData();
    }
}

void MainMenu::DeleteData() {
    SaveStore& store = services().store;
    // The language stays chosen: the menu on screen, and every scene after, keep speaking it.
    std::string language = store.GetString(keys::LocalizationSetting);
    if (language.empty()) language = services().language.Language();
    const bool chosen = store.HasKey(keys::DilSeçildi);
    const std::int32_t dilSeçildi = store.GetInt(keys::DilSeçildi);
    const settings::Kept kept = settings::Keep(store);
    store.DeleteAll();
    settings::PutBack(store, kept);
    if (!language.empty()) store.SetString(keys::LocalizationSetting, language);
    if (chosen) store.SetInt(keys::DilSeçildi, dilSeçildi);
    store.Flush();
    // Nothing is left to continue: a tap on Continue now would start an empty game.
    FirstEnterTheGame = 0;
    if (ContinueButton != nullptr) ContinueButton->SetInteractable(false);
    if (DeletePanel != nullptr) DeletePanel->SetActive(false);
}

void MainMenu::DeleteDataHayır() {
    if (DeletePanel != nullptr) DeletePanel->SetActive(false);
}

void MainMenu::AçıklamaPanelCloseButton() {
    AçıklamaPanel->SetActive(false);
}

void MainMenu::Open(const std::string& address) {
    if (!services().device.OpenURL(address)) {
        services().log.Warning("Could not open \"" + address + "\" in the browser.");
    }
}

void MainMenu::OpenTiktok() {
    Open(links.tiktok);
}
void MainMenu::OpenYoutube() {
    Open(links.youtube);
}
void MainMenu::OpenInstagram() {
    Open(links.instagram);
}
void MainMenu::OpenTwitter() {
    Open(links.twitter);
}
void MainMenu::OpenFacebook() {
    Open(links.facebook);
}
void MainMenu::OpenDiscord() {
    Open(links.discord);
}

void MainMenu::CheckWiring() const {
    Wiring("MainMenu")
        .Needs("LoadingPanel", LoadingPanel)
        .Needs("NewGamePanel", NewGamePanel)
        .Needs("AçıklamaPanel", AçıklamaPanel)
        .Needs("ContinueButton", ContinueButton)
        .Needs("DeletePanel", DeletePanel)
        .Check();
}

}  // namespace hope
