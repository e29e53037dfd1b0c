#pragma once

#include <map>
#include <string>

#include "platform/SceneComponent.h"
#include "scenes/PersonLook.h"

namespace hope {

class RenkAta;
class SceneObject;
class TextLabel;

// The face of whoever speaks in a conversation: shown while the speaker's name is one of
// the named characters, in the look they have on their cards.
class SpeakerPortrait : public SceneComponent {
  public:
    TextLabel* speaker = nullptr;             // the dialogue's speaker line
    SceneObject* portrait = nullptr;          // carries the RenkAta and the six layers
    std::map<std::string, PersonLook> looks;  // by name, in both languages

    void Update() override { Refresh(); }
    void Refresh();

  private:
    std::string shownFor_;
    bool started_ = false;
};

}  // namespace hope
