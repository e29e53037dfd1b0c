/*
 * Assembles the title screen: scenery at the back, a canvas of buttons, and a systems object
 * carrying the components that answer them. The buttons get callbacks holding references to those
 * components, and the components are then handed pointers to the panels they work with. A callback
 * reaches its panel through the menu when pressed, so a button can be made before its panel
 * exists. What is created later lies over what came earlier, so the order of the calls is also the
 * order of the layers.
 */
#include "scenes/MainMenuScene.h"

#include "content/Content.h"
#include "game/menus/BackKey.h"
#include "game/menus/ChoiceMarks.h"
#include "game/menus/Example.h"
#include "game/menus/Gallery.h"
#include "game/menus/HowToPlay.h"
#include "game/menus/MainMenu.h"
#include "game/menus/SettingsMenu.h"
#include "game/menus/UiSounds.h"
#include "game/saving/Settings.h"
#include "game/story/MusicDirector.h"
#include "platform/Device.h"
#include "platform/Scene.h"
#include "platform/SoundPlayer.h"
#include "scenes/GalleryPanel.h"
#include "scenes/HowToPlayPages.h"
#include "scenes/LayoutPlace.h"
#include "scenes/LoadingPanel.h"
#include "scenes/SaveNotices.h"
#include "scenes/SceneWorld.h"
#include "scenes/SettingsPanel.h"
#include "scenes/Ui.h"

namespace hope {

namespace {

// Continue goes straight back to the colony; a new game tells its story first.
constexpr const char* kGameScene = "Game";
constexpr const char* kNewGameScene = "Intro";

}  // namespace

std::unique_ptr<Scene> BuildMainMenuScene(const Content& content, Services& services) {
    auto scene = std::make_unique<Scene>("MainMenu", services);
    // The returned sprite pointers are dropped, since nothing here changes the mood: the scenery
    // keeps its night tint, and the day sky and blood moon stay at zero alpha.
    BuildScenery(scene->CreateObject("World"));

    SceneObject& canvas = scene->CreateObject("Canvas");
    canvas.SetRect(0, 0, kLogicalWidth, kLogicalHeight);
    SceneObject& systems = scene->CreateObject("Systems");
    // The language is decided first: every text of the menu shows in it.
    auto& example = systems.AddComponent<Example>();
    // The callbacks below keep references to this component and to the one before it, so both must
    // last as long as the buttons do.
    auto& menu = systems.AddComponent<MainMenu>();
    menu.links = content.links;

    const ScreenLayout& L = content.layouts.Of("menu");
    ui::Image(canvas, L["Lantern"]);
    // Both names of the game are shown whichever language is in use, so they are fixed words; the
    // subtitle below is looked up by language.
    ui::Text(canvas, L["Title"], "Hope Colony", ui::kBrass).SetBold(true);
    ui::Text(canvas, L["TitleTurkish"], "Umut Kolonisi", ui::kParchment);
    ui::LocalText(canvas, L["Subtitle"], ui::kFrost);

    // The one button the menu keeps a pointer to; the others are reached through their callbacks
    // alone.
    menu.ContinueButton =
        &ui::Button(canvas, L["ContinueButton"], [&menu] { menu.Continue(kGameScene); });
    ui::Button(canvas, L["NewGameButton"], [&menu] { menu.NewGame(kNewGameScene); });
    // The pages are built below, over everything; each opening begins at the first.
    ui::Button(canvas, L["AboutButton"], [&menu] {
        // The panel pointer is read at the press, not now: it is filled in further down, once the
        // pages are built.
        menu.AçıklamaPanel->GetComponent<HowToPlay>()->Open();
        menu.AçıklamaPanel->SetActive(true);
    });
    ui::Button(canvas, L["DeleteDataButton"], [&menu] { menu.DeleteDataSor(); });
    // A page cannot close itself: where the device cannot quit, there is no quit button.
    if (services.device.CanQuit()) ui::Button(canvas, L["QuitButton"], [&menu] { menu.Quit(); });

    // The two languages, each written in itself, the one in use marked.
    auto& marks = systems.AddComponent<ChoiceMarks>();
    // Replaces a button's label with fixed words, for names that read the same in either language.
    // The button must already have a label among its children, as the result is used at once.
    const auto named = [](PushButton& button, const char* words) {
        button.owner().GetComponentInChildren<TextLabel>()->SetText(words);
    };
    // Makes one language button: the layout item gives its place, the code is what a press sets
    // and what the mark compares with, and the words are what it shows. The callback copies the
    // code pointer, which stays good because the callers pass string literals.
    const auto language = [&](const char* name, const char* code, const char* words) {
        PushButton& button =
            ui::Button(canvas, L[name], [&example, code] { example.SetLocalization(code); });
        named(button, words);
        MarkLanguage(marks, button, code);
    };
    language("TurkishButton", "Turkish", "Türkçe");
    language("EnglishButton", "English", "English");

    ui::LocalText(canvas, L["LinksCaption"], ui::kFrost);
    // Each page name serves twice: as the words on the button and, with "Button" added, as the
    // layout item, so "TikTok" is placed by "TikTokButton". Renaming one here means renaming its
    // layout item too.
    const std::pair<const char*, void (MainMenu::*)()> links[] = {
        {"TikTok", &MainMenu::OpenTiktok},       {"YouTube", &MainMenu::OpenYoutube},
        {"Instagram", &MainMenu::OpenInstagram}, {"X", &MainMenu::OpenTwitter},
        {"Facebook", &MainMenu::OpenFacebook},   {"Discord", &MainMenu::OpenDiscord}};
    for (const auto& [page, open] : links) {
        // Before C++20 a lambda cannot capture a structured binding, so the member pointer is
        // copied into a plain variable first.
        const auto go = open;
        named(ui::Button(canvas, L[std::string(page) + "Button"], [&menu, go] { (menu.*go)(); }),
              page);
    }

    // Under every question and slip below, so that their dimmers cover them too.
    auto& settingsMenu = systems.AddComponent<SettingsMenu>();
    // Gives the settings menu the same language switch that the two buttons above use, so both
    // ways of choosing go through one component.
    settingsMenu.setLanguage = [&example](const std::string& language) {
        example.SetLocalization(language);
    };
    ui::Button(canvas, L["SettingsButton"], [&settingsMenu] { settingsMenu.Open(); });
    auto& gallery = systems.AddComponent<Gallery>();
    BuildGalleryButton(canvas, gallery, L);

    // Makes a dark full-panel layer whose object name is also its layout name, so the string
    // passed in must be an item of the menu layout.
    const auto dimmer = [&](const std::string& name) -> SceneObject& {
        SceneObject& d = ui::Dimmer(canvas, name, 0.72f);
        d.SetRect(L[name].rect);
        d.AddComponent<LayoutPlace>(L[name], -1);
        return d;
    };
    // How to play.
    SceneObject& aboutPanel = dimmer("AçıklamaPanel");
    BuildHowToPlayPages(aboutPanel, content.layouts.Of("howto"),
                        [&menu] { menu.AçıklamaPanelCloseButton(); });
    // Hidden only after its pages are in place; the about button switches it on again.
    aboutPanel.SetActive(false);
    menu.AçıklamaPanel = &aboutPanel;

    // The question before a saved game is erased.
    SceneObject& confirm = dimmer("NewGamePanel");
    SceneObject& confirmSlip = ui::Panel(confirm, L["ConfirmSlip"]);
    ui::LocalText(confirmSlip, L["ConfirmTitle"], ui::kInk).SetBold(true);
    ui::LocalText(confirmSlip, L["ConfirmText"], ui::kInk);
    // Passes the same scene as the new game button, so a game begun through this question also
    // starts with the story.
    ui::Button(confirmSlip, L["NewGameYesButton"], [&menu] { menu.NewGameEvet(kNewGameScene); });
    ui::Button(confirmSlip, L["NewGameNoButton"], [&menu] { menu.NewGaMeHayır(); });
    menu.NewGamePanel = &confirm;

    // The question before the saved data is erased.
    SceneObject& erase = dimmer("DeletePanel");
    SceneObject& eraseSlip = ui::Panel(erase, L["DeleteSlip"]);
    ui::LocalText(eraseSlip, L["DeleteTitle"], ui::kInk).SetBold(true);
    ui::LocalText(eraseSlip, L["DeleteText"], ui::kInk);
    ui::Button(eraseSlip, L["DeleteYesButton"], [&menu] { menu.DeleteData(); });
    ui::Button(eraseSlip, L["DeleteNoButton"], [&menu] { menu.DeleteDataHayır(); });
    menu.DeletePanel = &erase;

    // These two are built after the questions, and each is given the component whose button was
    // made earlier on the canvas. The settings panel adds its own choices to the same marks as the
    // language buttons above.
    SceneObject& galleryPanel = BuildGalleryPanel(canvas, gallery, content.layouts.Of("gallery"));
    SceneObject& settingsPanel =
        BuildSettingsPanel(canvas, settingsMenu, marks, content.layouts.Of("settings"));

    // The theme over the wind, and a tap for every button.
    {
        // Finds by name the object created above as systems. The name must match the one given
        // there, because the result is dereferenced at once.
        SceneObject& sound = *scene->Find("Systems");
        sound.AddComponent<MusicDirector>();
        auto& player = sound.AddComponent<SoundPlayer>();
        // The player starts at the stored effects volume before the button sounds are given it.
        player.SetVolume(settings::Effects(services.store));
        sound.AddComponent<UiSounds>().player = &player;
    }
    // Comes after the menu's controls and panels so that it covers them while the next scene
    // loads; only the save notices are added later here.
    menu.LoadingPanel = &BuildLoadingPanel(canvas, "LoadingPanel", content.layouts.Of("loading"));
    BuildSaveNotices(canvas, systems, content.layouts.Of("notices"));
    // Takes the addresses of five panels, so it has to follow their building. The loading panel
    // and the save notices are not in the list.
    systems.AddComponent<BackKey>().panels = {
        {&settingsPanel, {}}, {&confirm, {}}, {&erase, {}}, {&aboutPanel, {}}, {&galleryPanel, {}}};
    return scene;
}

}  // namespace hope
