/*
 * Shows two notices drawn from the save's state: one follows the failing flag at every update, the
 * other tells of single events. ShowNotes gathers the events not yet told into one text and marks
 * them told, so its next call leaves the panel alone.
 */
#include "persistence/SaveWarning.h"

#include "platform/LanguageSetting.h"
#include "platform/SceneObject.h"
#include "platform/TextLabel.h"

namespace hope {

void SaveWarning::Start() {
    if (notice != nullptr) notice->SetActive(services().saveHealth.failing);
    // The panel is hidden only here: Update ignores the result, so a note already up stays when
    // later calls have nothing to add.
    if (movedNotice != nullptr && !ShowNotes()) movedNotice->SetActive(false);
}

bool SaveWarning::ShowNotes() {
    const SaveHealth& health = services().saveHealth;
    const std::string& where = health.movedAsideTo;
    const bool moved = !where.empty() && !movedShown_;
    const bool readOnly = health.readOnly && !readOnlyShown_;
    const bool replaced = replaced_;
    if (!moved && !readOnly && !replaced) return false;
    // Once each: the first scene that can show it tells the player.
    movedShown_ = movedShown_ || moved;
    readOnlyShown_ = readOnlyShown_ || readOnly;
    replaced_ = false;
    // Both callers check movedNotice for null first, and a new caller must too.
    movedNotice->SetActive(true);
    if (movedText == nullptr) return true;
    std::string text;
    const auto add = [&text](const std::string& line) {
        text += (text.empty() ? "" : "\n\n") + line;
    };
    if (moved) add(services().language.Text("save.moved") + "\n" + where);
    if (readOnly) add(services().language.Text("save.readonly"));
    if (replaced) {
        add(services().language.Text("save.replaced"));
        if (!replacedCopy_.empty())
            text += "\n" + services().language.Text("save.kept") + "\n" + replacedCopy_;
    }
    movedText->SetText(text);
    return true;
}

void SaveWarning::Update() {
    if (notice != nullptr) notice->SetActive(services().saveHealth.failing);
    if (movedNotice != nullptr) ShowNotes();
}

}  // namespace hope
