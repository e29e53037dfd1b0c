#pragma once

#include <map>
#include <string>

#include "game/scenery/PersonLook.h"
#include "platform/Geometry.h"
#include "platform/SceneComponent.h"

namespace hope {

class RenkAta;
class SceneObject;
class TextLabel;

// The face of whoever speaks in a conversation: shown while the speaker's name is one of
// the named characters, in the look they have on their cards.
class SpeakerPortrait : public SceneComponent {
  public:
    // Stops the scene's build, naming them, if links it cannot work without were not made.
    void CheckWiring() const override;

    TextLabel* speaker = nullptr;             // the dialogue's speaker line
    SceneObject* portrait = nullptr;          // carries the RenkAta and the six layers
    std::map<std::string, PersonLook> looks;  // by name, in both languages
    // Where the speaker's line stands: beside the face, or across the slip when no face shows.
    Rect nameBesideFace{0, 0, 0, 0};
    Rect nameAlone{0, 0, 0, 0};

    void Update() override { Refresh(); }
    void Refresh();

  private:
    void PlaceName(bool face);

    std::string shownFor_;
    bool started_ = false;
};

}  // namespace hope
