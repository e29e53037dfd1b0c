#pragma once

#include <functional>
#include <vector>

#include "platform/SceneComponent.h"

namespace hope {

class SceneObject;

// The back key of a phone (Escape on a keyboard): it closes the topmost of the scene's
// closable panels that is open. The panels are given topmost first, each with the way it
// closes (hidden, when none is given).
class BackKey : public SceneComponent {
  public:
    // Stops the scene's build, naming them, if links it cannot work without were not made.
    void CheckWiring() const override;

    struct Panel {
        SceneObject* panel = nullptr;
        std::function<void()> close;
    };
    std::vector<Panel> panels;
    // What the key does when no panel is open; nothing when empty.
    std::function<void()> otherwise;

    void Update() override;
};

}  // namespace hope
