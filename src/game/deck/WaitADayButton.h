#pragma once

#include "platform/SceneComponent.h"

namespace hope {

class PanelManager;
class SceneObject;
class SourceManager;

// Shows the "WaitADay" button, and the words with it, exactly while the card on show asks
// more than the stores hold on both sides: then, and only then, the player lets the day
// pass with the card unanswered.
class WaitADayButton : public SceneComponent {
  public:
    // Stops the scene's build, naming them, if links it cannot work without were not made.
    void CheckWiring() const override;

    PanelManager* panelManager = nullptr;
    SourceManager* sourceManager = nullptr;
    SceneObject* button = nullptr;

    void Update() override { Refresh(); }
    void Refresh();
    // Whether the card on show can be answered neither way.
    bool Needed() const;

  private:
    // The card the button is in view for: when the next card cannot be answered either,
    // the button stays in view, and rests again so that a double tap never lets two days
    // pass on a card nobody saw.
    const SceneObject* shownFor_ = nullptr;
};

}  // namespace hope
