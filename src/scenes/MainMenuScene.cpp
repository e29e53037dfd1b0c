/*
 * Builds the main menu by laying a canvas of buttons and overlays over the scenery and wiring them
 * to components on one "Systems" object. The buttons' callbacks hold references to those
 * components, and the menu in turn receives raw pointers to its overlays, so the wiring is
 * complete only when the function reaches its end. Objects created later on the canvas lie over
 * earlier ones, which makes the order of the blocks matter: buttons first, then the slips and
 * questions, the gallery panel, the loading panel and the save notices.
 */
#include "scenes/MainMenuScene.h"

#include "content/Content.h"
#include "frontend/BackKey.h"
#include "frontend/Example.h"
#include "frontend/Gallery.h"
#include "frontend/MainMenu.h"
#include "frontend/UiSounds.h"
#include "persistence/Settings.h"
#include "platform/Device.h"
#include "platform/Scene.h"
#include "platform/SoundPlayer.h"
#include "scenes/GalleryPanel.h"
#include "scenes/LoadingPanel.h"
#include "scenes/SaveNotices.h"
#include "scenes/SceneWorld.h"
#include "scenes/Ui.h"
#include "story/MusicDirector.h"

namespace hope {

namespace {

// Continue goes straight back to the colony; a new game tells its story first.
constexpr const char* kGameScene = "Game";
// Given both to the new game button and to the Yes of its question, so the two ways in lead to the
// same scene.
constexpr const char* kNewGameScene = "Intro";

}  // namespace

std::unique_ptr<Scene> BuildMainMenuScene(const Content& content, Services& services) {
    auto scene = std::make_unique<Scene>("MainMenu", services);
    BuildScenery(scene->CreateObject("World"));

    SceneObject& canvas = scene->CreateObject("Canvas");
    canvas.SetRect(0, 0, kLogicalWidth, kLogicalHeight);
    SceneObject& systems = scene->CreateObject("Systems");
    // The language is decided first: every text of the menu shows in it.
    auto& example = systems.AddComponent<Example>();
    // The callbacks below capture this component by reference, so it must live as long as the
    // buttons that call it.
    auto& menu = systems.AddComponent<MainMenu>();
    menu.links = content.links;

    ui::Image(canvas, "Lantern", {420, 120, 240, 240}, "art/icons/hope.svg");
    ui::Text(canvas, "Title", {40, 380, 1000, 110}, "Hope Colony", 88, ui::kBrass).SetBold(true);
    ui::Text(canvas, "TitleTurkish", {40, 490, 1000, 70}, "Umut Kolonisi", 52, ui::kParchment);
    ui::LocalText(canvas, "Subtitle", {90, 570, 900, 70}, "menu.subtitle", 34, ui::kFrost);

    const Rect column{240, 680, 600, 120};
    // Row tops lie 140 apart and a button is 120 high, which leaves a gap of 20. Row 4 starts at
    // 680 + 4 * 140 = 1240 and ends at 1360, just above the language buttons at 1400; a sixth row
    // would run into them.
    const auto at = [&](int row) {
        return Rect{column.x, column.y + row * 140.0f, column.w, column.h};
    };
    // The one button of the column whose address the menu keeps as well as giving it a callback.
    menu.ContinueButton = &ui::LocalButton(canvas, "ContinueButton", at(0), "menu.continue",
                                           [&menu] { menu.Continue(kGameScene); });
    ui::LocalButton(canvas, "NewGameButton", at(1), "menu.newgame",
                    [&menu] { menu.NewGame(kNewGameScene); });
    // The panel pointer is read at the tap, not while building, so it can be assigned further down
    // once the panel exists.
    ui::LocalButton(canvas, "AboutButton", at(2), "menu.about",
                    [&menu] { menu.AçıklamaPanel->SetActive(true); });
    ui::LocalButton(
        canvas, "DeleteDataButton", at(3), "menu.delete", [&menu] { menu.DeleteDataSor(); }, 40);
    // A page cannot close itself: where the device cannot quit, there is no quit button.
    if (services.device.CanQuit()) {
        // Quit takes the last row, so leaving it out opens no gap in the column.
        ui::LocalButton(canvas, "QuitButton", at(4), "menu.quit", [&menu] { menu.Quit(); });
    }

    // The two languages, each written in itself.
    ui::Button(
        canvas, "TurkishButton", {240, 1400, 290, 110}, "Türkçe",
        [&example] { example.SetLocalization("Turkish"); }, 40);
    ui::Button(
        canvas, "EnglishButton", {550, 1400, 290, 110}, "English",
        [&example] { example.SetLocalization("English"); }, 40);

    ui::LocalText(canvas, "LinksCaption", {90, 1540, 900, 50}, "menu.links", 30, ui::kFrost);
    // Each label is paired with the menu method it calls. The label also gives the object its
    // name, as in "DiscordButton", so renaming one changes the other.
    const std::pair<const char*, void (MainMenu::*)()> links[] = {
        {"TikTok", &MainMenu::OpenTiktok},       {"YouTube", &MainMenu::OpenYoutube},
        {"Instagram", &MainMenu::OpenInstagram}, {"X", &MainMenu::OpenTwitter},
        {"Facebook", &MainMenu::OpenFacebook},   {"Discord", &MainMenu::OpenDiscord}};
    // The bound repeats the length of the table above and must change with it.
    for (int i = 0; i < 6; ++i) {
        // Three columns in two rows: i = 4 gives column 1 and row 1, so x = 40 + 340 = 380 and y =
        // 1600 + 124 = 1724. The integer division picks the row before it is scaled.
        const Rect place{40 + (i % 3) * 340.0f, 1600 + (i / 3) * 124.0f, 320, 108};
        // Copied so that the callback carries the method pointer itself: the table is a local
        // array and is gone by the time a button is tapped.
        auto open = links[i].second;
        ui::Button(
            canvas, std::string(links[i].first) + "Button", place, links[i].first,
            [&menu, open] { (menu.*open)(); }, 34);
    }

    // Under every question and slip below, so that their dimmers cover it too.
    auto& gallery = systems.AddComponent<Gallery>();
    BuildGalleryButton(canvas, gallery);

    // How to play.
    SceneObject& aboutPanel = ui::Dimmer(canvas, "AçıklamaPanel", 0.72f);
    SceneObject& aboutSlip =
        ui::Panel(aboutPanel, "AboutSlip", {90, 420, 900, 1000}, "art/ui/card.svg");
    ui::LocalText(aboutSlip, "AboutTitle", {60, 60, 780, 90}, "menu.about.title", 52, ui::kInk)
        .SetBold(true);
    ui::LocalText(aboutSlip, "AboutText", {70, 170, 760, 620}, "menu.about.text", 34, ui::kInk);
    ui::LocalButton(
        aboutSlip, "AboutClose", {220, 830, 460, 110}, "explain.close",
        [&menu] { menu.AçıklamaPanelCloseButton(); }, 40);
    aboutPanel.SetActive(false);
    menu.AçıklamaPanel = &aboutPanel;

    // The question before a saved game is erased.
    SceneObject& confirm = ui::Dimmer(canvas, "NewGamePanel", 0.72f);
    SceneObject& confirmSlip =
        ui::Panel(confirm, "ConfirmSlip", {90, 640, 900, 640}, "art/ui/card.svg");
    ui::LocalText(confirmSlip, "ConfirmTitle", {60, 60, 780, 90}, "menu.confirm.title", 52,
                  ui::kInk)
        .SetBold(true);
    ui::LocalText(confirmSlip, "ConfirmText", {70, 170, 760, 180}, "menu.confirm.text", 36,
                  ui::kInk);
    ui::LocalButton(
        confirmSlip, "NewGameYesButton", {80, 400, 360, 120}, "menu.confirm.yes",
        [&menu] { menu.NewGameEvet(kNewGameScene); }, 36);
    // No goes through the menu too, rather than hiding the panel from here as the close button of
    // the save notice does.
    ui::LocalButton(
        confirmSlip, "NewGameNoButton", {460, 400, 360, 120}, "menu.confirm.no",
        [&menu] { menu.NewGaMeHayır(); }, 36);
    menu.NewGamePanel = &confirm;

    // The question before the saved data is erased.
    SceneObject& erase = ui::Dimmer(canvas, "DeletePanel", 0.72f);
    SceneObject& eraseSlip = ui::Panel(erase, "DeleteSlip", {90, 640, 900, 640}, "art/ui/card.svg");
    ui::LocalText(eraseSlip, "DeleteTitle", {60, 60, 780, 90}, "menu.erase.title", 52, ui::kInk)
        .SetBold(true);
    ui::LocalText(eraseSlip, "DeleteText", {70, 170, 760, 180}, "menu.erase.text", 36, ui::kInk);
    ui::LocalButton(
        eraseSlip, "DeleteYesButton", {80, 400, 360, 120}, "menu.erase.yes",
        [&menu] { menu.DeleteData(); }, 36);
    ui::LocalButton(
        eraseSlip, "DeleteNoButton", {460, 400, 360, 120}, "menu.erase.no",
        [&menu] { menu.DeleteDataHayır(); }, 36);
    menu.DeletePanel = &erase;

    // Works on the same Gallery component as the button built earlier; the panel waits until here
    // so that it lies over the menu and its slips.
    SceneObject& galleryPanel = BuildGalleryPanel(canvas, gallery);

    // The theme over the wind, and a tap for every button.
    {
        // Looks up by name the object created near the top, so the two names must agree: the
        // result is dereferenced at once.
        SceneObject& sound = *scene->Find("Systems");
        sound.AddComponent<MusicDirector>();
        auto& player = sound.AddComponent<SoundPlayer>();
        // The effects volume is read from the store once, while the scene is being built.
        player.SetVolume(settings::Effects(services.store));
        sound.AddComponent<UiSounds>().player = &player;
    }
    // Built after the slips and the gallery so that it covers them when the next scene loads.
    menu.LoadingPanel = &BuildLoadingPanel(canvas, "LoadingPanel");
    BuildSaveNotices(canvas, systems);
    // Takes the addresses of the four overlays, so it has to come after the last of them is built.
    systems.AddComponent<BackKey>().panels = {
        {&confirm, {}}, {&erase, {}}, {&aboutPanel, {}}, {&galleryPanel, {}}};
    return scene;
}

}  // namespace hope
