/*
 * Builds the gear button on the HUD, the pause slip and the how-to-play card, and ties them to the
 * PauseMenu. Buttons reach the menu through callbacks that capture it by reference, so it must
 * outlive them; the sliders and the two panels go the other way, as pointers stored in the menu.
 * Only the pause panel is returned, since the card is reached through the menu.
 */
#include "scenes/PausePanel.h"

#include "frontend/PauseMenu.h"
#include "platform/SceneObject.h"
#include "scenes/Ui.h"

namespace hope {

SceneObject& BuildPausePanel(SceneObject& canvas, SceneObject& hud, PauseMenu& menu) {
    PushButton& open =
        ui::Button(hud, "MenuButton", {964, 296, 100, 100}, "", [&menu] { menu.Open(); });
    // The button is made with an empty label because this picture stands in for the words.
    open.Image()->SetPicture(Picture{"art/icons/settings.svg"});

    SceneObject& pause = ui::Dimmer(canvas, "PausePanel", 0.97f);
    SceneObject& slip = ui::Panel(pause, "PauseSlip", {90, 300, 900, 1320}, "art/ui/panel.svg");
    ui::LocalText(slip, "PauseTitle", {60, 40, 780, 90}, "pause.title", 56, ui::kParchment)
        .SetBold(true);

    ui::LocalText(slip, "MusicCaption", {70, 150, 760, 56}, "pause.music", 36, ui::kFrost,
                  TextAlign::Left);
    // No callback is passed for either slider: the menu gets its address instead and has to work
    // with it from there.
    menu.MusicSlider =
        &ui::Slider(slip, "MusicSlider", {70, 210, 760, 96}, 0, 1, 0.7f, false, true);
    menu.MusicSlider->SetFillColour(ui::kBrass);
    ui::LocalText(slip, "EffectsCaption", {70, 320, 760, 56}, "pause.effects", 36, ui::kFrost,
                  TextAlign::Left);
    menu.EffectsSlider =
        &ui::Slider(slip, "EffectsSlider", {70, 380, 760, 96}, 0, 1, 0.8f, false, true);
    menu.EffectsSlider->SetFillColour(ui::kBrass);

    ui::LocalText(slip, "LanguageCaption", {70, 500, 760, 56}, "pause.language", 36, ui::kFrost,
                  TextAlign::Left);
    // The language names passed here are the same strings the main menu uses, and must stay equal
    // to them.
    ui::Button(
        slip, "TurkishButton", {70, 560, 370, 110}, "Türkçe",
        [&menu] { menu.SetLanguage("Turkish"); }, 40);
    ui::Button(
        slip, "EnglishButton", {460, 560, 370, 110}, "English",
        [&menu] { menu.SetLanguage("English"); }, 40);

    ui::LocalButton(
        slip, "HowToPlayButton", {150, 720, 600, 120}, "pause.howToPlay",
        [&menu] { menu.OpenHowToPlay(); }, 40);
    ui::LocalButton(
        slip, "MainMenuButton", {150, 870, 600, 120}, "pause.mainMenu",
        [&menu] { menu.BackToMainMenu(); }, 40);
    ui::LocalButton(
        slip, "ResumeButton", {150, 1080, 600, 130}, "pause.resume", [&menu] { menu.Resume(); },
        44);
    menu.PausePanel = &pause;

    // A child of the canvas and not of the pause panel, created after it: the card lies over the
    // pause, and hiding one does not hide the other.
    SceneObject& how = ui::Dimmer(canvas, "HowToPlayPanel", 0.85f);
    SceneObject& card = ui::Panel(how, "HowToPlaySlip", {90, 400, 900, 1100}, "art/ui/card.svg");
    ui::LocalText(card, "HowToPlayTitle", {60, 60, 780, 90}, "menu.about.title", 52, ui::kInk)
        .SetBold(true);
    // Title and text share their keys with the main menu's how-to-play slip, so editing those
    // texts changes both places.
    ui::LocalText(card, "HowToPlayText", {70, 170, 760, 720}, "menu.about.text", 36, ui::kInk);
    ui::LocalButton(
        card, "HowToPlayClose", {220, 930, 460, 110}, "explain.close",
        [&menu] { menu.CloseHowToPlay(); }, 40);
    menu.HowToPlayPanel = &how;
    return pause;
}

}  // namespace hope
