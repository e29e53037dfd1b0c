/*
 * Builds the settings panel: rows for text size, motion, language and haptics, each choice a
 * button with a hidden mark. A press goes to the settings menu, while the mark is paired with a
 * test that asks the current state whether that choice is in use. The button therefore does not
 * set its own mark, and a setting changed elsewhere can still be shown correctly. The language
 * marking is shared with the main menu and the pause.
 */
#include "scenes/SettingsPanel.h"

#include "content/LayoutContent.h"
#include "game/menus/ChoiceMarks.h"
#include "game/menus/SettingsMenu.h"
#include "game/saving/Settings.h"
#include "platform/Device.h"
#include "platform/LanguageSetting.h"
#include "platform/SaveStore.h"
#include "platform/SceneObject.h"
#include "scenes/LayoutPlace.h"
#include "scenes/Ui.h"

namespace hope {

namespace {

// The tick stands at the button's left, clear of its centred words, over a lit line under
// them: light gold, which reads on the dark wood of a button.
constexpr float kTickWidth = 56.0f;
constexpr float kTickSize = 48.0f;
// The least width that gets the tick as well as the line: a button 340 wide has both, one 339 wide
// only the line.
constexpr float kTickedWidth = 340.0f;
constexpr float kLineHeight = 8.0f;
constexpr float kLineInset = 34.0f;
constexpr Colour kLight{0.96f, 0.85f, 0.53f, 1.0f};

// Adds the mark as a child covering the whole button, so its parts are measured from the button's
// own corner. The size is read once, so the button must have its rectangle already.
SceneObject& Tick(PushButton& button) {
    SceneObject& owner = button.owner();
    const Rect r = owner.LocalRect();
    SceneObject& mark = owner.AddChild(owner.Name() + "Mark");
    mark.SetRect(0, 0, r.w, r.h);
    // A narrow button's words reach its edges at the larger text sizes: the line alone.
    if (r.w >= kTickedWidth)
        ui::Text(mark, owner.Name() + "Tick", {18, 0, kTickWidth, r.h}, "✓", kTickSize, kLight)
            .SetBold(true);
    // On a button 400 by 120 the line starts at 34, 90 and is 332 wide and 8 high, which leaves 22
    // below it.
    ui::Image(mark, owner.Name() + "Lit",
              {kLineInset, r.h - kLineInset + 4.0f, r.w - 2 * kLineInset, kLineHeight}, "", kLight);
    // Stays hidden until its test is found to hold.
    mark.SetActive(false);
    return mark;
}

// Pairs a button's mark with the test for its choice. The test is kept and run after this function
// returns, so whatever it captures must live as long as the marks.
void Mark(ChoiceMarks& marks, PushButton& button, std::function<bool()> chosen) {
    marks.choices.push_back({&Tick(button), std::move(chosen)});
}

}  // namespace

void MarkLanguage(ChoiceMarks& marks, PushButton& button, const std::string& language) {
    // The language is copied into the test, as the caller's string may be gone by then.
    Mark(marks, button,
         [&marks, language] { return marks.services().language.Language() == language; });
}

SceneObject& BuildSettingsPanel(SceneObject& canvas, SettingsMenu& menu, ChoiceMarks& marks,
                                const ScreenLayout& L) {
    SceneObject& panel = ui::Dimmer(canvas, "SettingsPanel", 0.97f);
    panel.SetRect(L["SettingsPanel"].rect);
    panel.AddComponent<LayoutPlace>(L["SettingsPanel"], -1);
    SceneObject& slip = ui::Panel(panel, L["SettingsSlip"]);
    ui::LocalText(slip, L["SettingsTitle"], ui::kParchment).SetBold(true);

    // The tests below capture this reference, and so reach the store itself rather than a local.
    const SaveStore& store = marks.services().store;
    ui::LocalText(slip, L["TextSizeCaption"], ui::kFrost, TextAlign::Left);
    for (int i = 0; i < settings::kTextSizes; ++i) {
        // The buttons of a row share one layout item and differ by the index passed last. Here the
        // index is also the setting: button 0 stores size 0, shows "settings.textSize.0" and is
        // marked while the stored size reads as 0.
        PushButton& size = ui::Button(
            slip, L["TextSizeButtons"], [&menu, i] { menu.SetTextSize(i); }, i);
        size.owner().GetComponentInChildren<TextLabel>()->SetLocalizationKey("settings.textSize." +
                                                                             std::to_string(i));
        Mark(marks, size, [&store, i] { return settings::TextSizeOf(store) == i; });
    }

    ui::LocalText(slip, L["MotionCaption"], ui::kFrost, TextAlign::Left);
    const char* motions[] = {"settings.motion.full", "settings.motion.calm"};
    for (int i = 0; i < 2; ++i) {
        // The first button is full motion and the second calm, matching the order of the keys
        // above.
        const bool calm = i == 1;
        PushButton& motion = ui::Button(
            slip, L["MotionButtons"], [&menu, calm] { menu.SetReducedMotion(calm); }, i);
        motion.owner().GetComponentInChildren<TextLabel>()->SetLocalizationKey(motions[i]);
        // Asks the scene and not the store, because the scene holds the result after the device's
        // own preference has been taken into account.
        Mark(marks, motion, [&marks, calm] { return marks.scene().ReducedMotion() == calm; });
    }

    ui::LocalText(slip, L["LanguageCaption"], ui::kFrost, TextAlign::Left);
    // Each language written in itself, the same in both.
    const auto language = [&](const char* name, const char* code, const char* words) {
        PushButton& button = ui::Button(slip, L[name], [&menu, code] { menu.SetLanguage(code); });
        button.owner().GetComponentInChildren<TextLabel>()->SetText(words);
        MarkLanguage(marks, button, code);
    };
    language("SettingsTurkishButton", "Turkish", "Türkçe");
    language("SettingsEnglishButton", "English", "English");

    // The caption and both buttons are collected here, so the menu can handle the haptics row as a
    // whole.
    menu.hapticsRow.push_back(
        &ui::LocalText(slip, L["HapticsCaption"], ui::kFrost, TextAlign::Left).owner());
    const char* haptics[] = {"settings.haptics.on", "settings.haptics.off"};
    for (int i = 0; i < 2; ++i) {
        // The first button means on, so the true value comes first here, unlike in the motion row.
        const bool on = i == 0;
        PushButton& button = ui::Button(
            slip, L["HapticsButtons"], [&menu, on] { menu.SetHaptics(on); }, i);
        button.owner().GetComponentInChildren<TextLabel>()->SetLocalizationKey(haptics[i]);
        Mark(marks, button, [&store, on] { return settings::HapticsOn(store) == on; });
        menu.hapticsRow.push_back(&button.owner());
    }

    ui::Button(slip, L["SettingsClose"], [&menu] { menu.Close(); });
    // The menu gets the panel once it is complete; the callbacks above go through the menu and
    // need no pointer to it.
    menu.SettingsPanel = &panel;
    return panel;
}

}  // namespace hope
