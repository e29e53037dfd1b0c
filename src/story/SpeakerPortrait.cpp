/*
 * Fits the portrait to the speaker's name, and hides it for a name without a look.
 */
#include "story/SpeakerPortrait.h"

#include "platform/SceneObject.h"
#include "platform/TextLabel.h"
#include "story/RenkAta.h"

namespace hope {

void SpeakerPortrait::Refresh() {
    if (speaker == nullptr || portrait == nullptr) return;
    const std::string name = speaker->Text();
    // An empty first name equals the initial shownFor_; started_ lets it through, so the portrait
    // is still set once.
    if (started_ && name == shownFor_) return;
    started_ = true;
    shownFor_ = name;
    const auto it = looks.find(name);
    RenkAta* look = portrait->GetComponent<RenkAta>();
    if (it == looks.end() || look == nullptr) {
        portrait->SetActive(false);
        return;
    }
    it->second.Apply(*look);
    portrait->SetActive(true);
    look->RenkleriAyarla();
}

}  // namespace hope
