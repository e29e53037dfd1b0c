/*
 * Matches the face in the dialogue to the name in the speaker line, reading that label every frame
 * but changing the portrait and the name's place only when the name differs.
 */
#include "game/story/SpeakerPortrait.h"

#include "game/scenery/RenkAta.h"
#include "platform/SceneObject.h"
#include "platform/TextLabel.h"
#include "platform/Wiring.h"

namespace hope {

void SpeakerPortrait::Refresh() {
    if (speaker == nullptr || portrait == nullptr) return;
    const std::string name = speaker->Text();
    // started_ lets the first pass through even when the name is empty, as shownFor_ is at first.
    if (started_ && name == shownFor_) return;
    started_ = true;
    shownFor_ = name;
    const auto it = looks.find(name);
    RenkAta* look = portrait->GetComponent<RenkAta>();
    // A known name still counts as faceless if the portrait carries no RenkAta.
    const bool face = it != looks.end() && look != nullptr;
    PlaceName(face);
    if (!face) {
        portrait->SetActive(false);
        return;
    }
    it->second.Apply(*look);
    portrait->SetActive(true);
    look->RenkleriAyarla();
}

void SpeakerPortrait::PlaceName(bool face) {
    const Rect& place = face ? nameBesideFace : nameAlone;
    if (place.w <= 0) return;  // no places given: the line stays where it was built
    speaker->owner().SetRect(place);
    speaker->SetAlign(face ? TextAlign::Left : TextAlign::Center);
}

void SpeakerPortrait::CheckWiring() const {
    Wiring("SpeakerPortrait").Needs("speaker", speaker).Needs("portrait", portrait).Check();
}

}  // namespace hope
