/*
 * Puts save trouble on screen: one notice follows the failing flag of the save health every frame,
 * and a second panel carries notes that are not repeated once told. Start and Update both go
 * through ShowNotes, which compares the health record with static flags, marks what it is about to
 * tell and joins the notes into one text. Because those flags are static they outlive a scene, so
 * a note told in one scene is not told again in the next.
 */
#include "game/saving/SaveWarning.h"

#include "platform/LanguageSetting.h"
#include "platform/SceneObject.h"
#include "platform/TextLabel.h"
#include "platform/Wiring.h"

namespace hope {

void SaveWarning::Start() {
    if (notice != nullptr) notice->SetActive(services().saveHealth.failing);
    // The panel is hidden only here, when nothing is due. Update ignores the result of ShowNotes,
    // so a later frame that finds nothing new leaves a shown note on screen.
    if (movedNotice != nullptr && !ShowNotes()) movedNotice->SetActive(false);
}

std::string SaveWarning::UnopenedNote(const SaveHealth& health) const {
    const LanguageSetting& language = services().language;
    std::string note = language.Text("save.unopened") + "\n" + health.unopenedPath + "\n";
    switch (health.unopened) {
        case SaveHealth::Unopened::NoAccess:
            return note + language.Text("save.unopened.access");
        case SaveHealth::Unopened::DiskFull:
            return note + language.Text("save.unopened.full");
        case SaveHealth::Unopened::NotAFile:
            return note + language.Text("save.unopened.notafile");
        // ShowNotes asks for no text when the state is No, so from there only Other gets past the
        // switch, and it adds the recorded reason.
        case SaveHealth::Unopened::No:
        case SaveHealth::Unopened::Other:
            break;
    }
    return note + language.Text("save.unopened.other") + "\n" + health.unopenedReason;
}

bool SaveWarning::ShowNotes() {
    const SaveHealth& health = services().saveHealth;
    const std::string& where = health.movedAsideTo;
    const bool moved = !where.empty() && !movedShown_;
    const bool readOnly = health.readOnly && !readOnlyShown_;
    const bool unopened = health.unopened != SaveHealth::Unopened::No && !unopenedShown_;
    // Copied before the flag is cleared below, as the text is still chosen by it; a later
    // ValuesReplaced raises the flag again.
    const bool replaced = replaced_;
    if (!moved && !readOnly && !unopened && !replaced) return false;
    // Once each: the first scene that can show it tells the player.
    movedShown_ = movedShown_ || moved;
    readOnlyShown_ = readOnlyShown_ || readOnly;
    unopenedShown_ = unopenedShown_ || unopened;
    replaced_ = false;
    movedNotice->SetActive(true);
    if (movedText == nullptr) return true;
    std::string text;
    const auto add = [&text](const std::string& line) {
        text += (text.empty() ? "" : "\n\n") + line;
    };
    if (moved) add(services().language.Text("save.moved") + "\n" + where);
    if (readOnly) add(services().language.Text("save.readonly"));
    if (unopened) add(UnopenedNote(health));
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

void SaveWarning::CheckWiring() const {
    Wiring("SaveWarning")
        .Needs("notice", notice)
        .Needs("movedNotice", movedNotice)
        .Needs("movedText", movedText)
        .Check();
}

}  // namespace hope
