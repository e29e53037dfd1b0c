/*
 * Builds the pause layer and, over it, the how-to-play layer, and wires both to the pause menu.
 * The sliders and panels are handed to the menu as pointers, while the buttons call back into it
 * or into the settings menu. Both layers are children of the canvas, so the pages are not inside
 * the pause slip.
 */
#include "scenes/PausePanel.h"

#include "content/LayoutContent.h"
#include "game/menus/HowToPlay.h"
#include "game/menus/PauseMenu.h"
#include "game/menus/SettingsMenu.h"
#include "platform/SceneObject.h"
#include "scenes/HowToPlayPages.h"
#include "scenes/LayoutPlace.h"
#include "scenes/SettingsPanel.h"
#include "scenes/Ui.h"

namespace hope {

namespace {

// Takes name, place and later placing from one layout item, so the three cannot disagree.
SceneObject& PlacedDimmer(SceneObject& canvas, const LayoutItem& item, float opacity) {
    SceneObject& dimmer = ui::Dimmer(canvas, item.name, opacity);
    dimmer.SetRect(item.rect);
    dimmer.AddComponent<LayoutPlace>(item, -1);
    return dimmer;
}

}  // namespace

SceneObject& BuildPausePanel(SceneObject& canvas, PauseMenu& menu, SettingsMenu& settings,
                             ChoiceMarks& marks, const ScreenLayout& L, const ScreenLayout& pages) {
    SceneObject& pause = PlacedDimmer(canvas, L["PausePanel"], 0.97f);
    SceneObject& slip = ui::Panel(pause, L["PauseSlip"]);
    ui::LocalText(slip, L["PauseTitle"], ui::kParchment).SetBold(true);

    ui::LocalText(slip, L["MusicCaption"], ui::kFrost, TextAlign::Left);
    // Runs from 0 to 1 and starts at 0.7. No callback is given here; the menu receives the slider
    // itself.
    menu.MusicSlider = &ui::Slider(slip, L["MusicSlider"], 0, 1, 0.7f, false, true);
    menu.MusicSlider->SetFillColour(ui::kBrass);
    ui::LocalText(slip, L["EffectsCaption"], ui::kFrost, TextAlign::Left);
    menu.EffectsSlider = &ui::Slider(slip, L["EffectsSlider"], 0, 1, 0.8f, false, true);
    menu.EffectsSlider->SetFillColour(ui::kBrass);

    ui::LocalText(slip, L["LanguageCaption"], ui::kFrost, TextAlign::Left);
    // Each language written in itself, the same in both.
    const auto language = [&](const char* name, const char* code, const char* words) {
        // Copies the code pointer, which outlives this function because the callers pass string
        // literals.
        PushButton& button = ui::Button(slip, L[name], [&menu, code] { menu.SetLanguage(code); });
        button.owner().GetComponentInChildren<TextLabel>()->SetText(words);
        MarkLanguage(marks, button, code);
    };
    language("TurkishButton", "Turkish", "Türkçe");
    language("EnglishButton", "English", "English");

    // The pages are built below, over the pause; each opening begins at the first.
    ui::Button(slip, L["HowToPlayButton"], [&menu] {
        // Looks the panel up when pressed, since the pointer is set only at the end of this
        // function. The pages are put back to the first before the menu opens them.
        menu.HowToPlayPanel->GetComponent<HowToPlay>()->Open();
        menu.OpenHowToPlay();
    });
    ui::Button(slip, L["MainMenuButton"], [&menu] { menu.BackToMainMenu(); });
    ui::Button(slip, L["SettingsButton"], [&settings] { settings.Open(); });
    ui::Button(slip, L["ResumeButton"], [&menu] { menu.Resume(); });
    menu.PausePanel = &pause;

    // Created after the pause on the same canvas, so it lies over it, and with a slightly lighter
    // dimmer: 0.85 against 0.97.
    SceneObject& how = PlacedDimmer(canvas, L["HowToPlayPanel"], 0.85f);
    BuildHowToPlayPages(how, pages, [&menu] { menu.CloseHowToPlay(); });
    menu.HowToPlayPanel = &how;
    return pause;
}

}  // namespace hope
