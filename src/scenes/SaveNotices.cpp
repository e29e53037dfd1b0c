/*
 * Builds two notices on the canvas and gives their addresses to a SaveWarning on the systems
 * object, which can then show them and fill in the text.
 */
#include "scenes/SaveNotices.h"

#include "persistence/SaveWarning.h"
#include "scenes/Ui.h"

namespace hope {

SaveWarning& BuildSaveNotices(SceneObject& canvas, SceneObject& systems) {
    auto& warning = systems.AddComponent<SaveWarning>();
    SceneObject& failing =
        ui::Panel(canvas, "SaveFailedNotice", {140, 20, 800, 130}, "art/ui/notice.svg");
    ui::LocalText(failing, "SaveFailedText", {40, 20, 720, 90}, "save.failed", 34, ui::kLoss);
    warning.notice = &failing;

    SceneObject& moved = ui::Dimmer(canvas, "SaveMovedNotice", 0.72f);
    SceneObject& slip = ui::Panel(moved, "SaveMovedSlip", {90, 700, 900, 520}, "art/ui/card.svg");
    // Starts empty because the menu of texts has no key for it here: the wording is set through
    // this pointer.
    warning.movedText = &ui::Text(slip, "SaveMovedText", {60, 50, 780, 300}, "", 34, ui::kInk);
    // Closing hides the notice directly, without telling the SaveWarning.
    ui::LocalButton(
        slip, "SaveMovedClose", {220, 370, 460, 110}, "explain.close",
        [&moved] { moved.SetActive(false); }, 40);
    moved.SetActive(false);
    warning.movedNotice = &moved;
    return warning;
}

}  // namespace hope
