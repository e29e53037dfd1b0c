/*
 * Builds two notices on the canvas and hands them to a warning component on the systems object,
 * which the caller gets back.
 */
#include "scenes/SaveNotices.h"

#include "content/LayoutContent.h"
#include "game/saving/SaveWarning.h"
#include "scenes/LayoutPlace.h"
#include "scenes/Ui.h"

namespace hope {

SaveWarning& BuildSaveNotices(SceneObject& canvas, SceneObject& systems, const ScreenLayout& L) {
    auto& warning = systems.AddComponent<SaveWarning>();
    SceneObject& failing = ui::Panel(canvas, L["SaveFailedNotice"]);
    ui::LocalText(failing, L["SaveFailedText"], ui::kLoss);
    warning.notice = &failing;

    SceneObject& moved = ui::Dimmer(canvas, "SaveMovedNotice", 0.72f);
    moved.SetRect(L["SaveMovedNotice"].rect);
    moved.AddComponent<LayoutPlace>(L["SaveMovedNotice"], -1);
    SceneObject& slip = ui::Panel(moved, L["SaveMovedSlip"]);
    // Built empty; the warning holds the label so that its words can be filled in later.
    warning.movedText = &ui::Text(slip, L["SaveMovedText"], "", ui::kInk);
    // The capture refers to the scene object, not to a local copy.
    ui::Button(slip, L["SaveMovedClose"], [&moved] { moved.SetActive(false); });
    moved.SetActive(false);
    warning.movedNotice = &moved;
    return warning;
}

}  // namespace hope
