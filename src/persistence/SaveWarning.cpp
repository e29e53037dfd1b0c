/*
 * Shows the state of saving through two notices. The first follows the failing flag at every
 * update; the second is filled by Start, at most once a run for each cause, with static flags that
 * outlast the scene.
 */
#include "persistence/SaveWarning.h"

#include "platform/LanguageSetting.h"
#include "platform/SceneObject.h"
#include "platform/TextLabel.h"

namespace hope {

void SaveWarning::Start() {
    Update();
    if (movedNotice == nullptr) return;
    const SaveHealth& health = services().saveHealth;
    const std::string& where = health.movedAsideTo;
    const bool moved = !where.empty() && !movedShown_;
    const bool readOnly = health.readOnly && !readOnlyShown_;
    movedNotice->SetActive(moved || readOnly);
    // Leaves before the flags are set, so a scene without the label does not use up the message.
    if (movedText == nullptr) return;
    // Once a run each: the first scene that can show it tells the player.
    std::string text;
    if (moved) {
        movedShown_ = true;
        text = services().language.Text("save.moved") + "\n" + where;
    }
    if (readOnly) {
        readOnlyShown_ = true;
        text += (text.empty() ? "" : "\n\n") + services().language.Text("save.readonly");
    }
    if (!text.empty()) movedText->SetText(text);
}

void SaveWarning::Update() {
    if (notice != nullptr) notice->SetActive(services().saveHealth.failing);
}

}  // namespace hope
