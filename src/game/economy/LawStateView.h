#pragma once

#include <vector>

#include "platform/SceneComponent.h"

namespace hope {

class LawButtonsFunctions;
class TextLabel;

// The laws panel says, for each law, whether it is in force, and its button what a tap
// would do: pass it or repeal it.
class LawStateView : public SceneComponent {
  public:
    // Stops the scene's build, naming them, if links it cannot work without were not made.
    void CheckWiring() const override;

    LawButtonsFunctions* laws = nullptr;
    std::vector<TextLabel*> states;   // per law: in force or not
    std::vector<TextLabel*> actions;  // per law: the button's words

    void Update() override { Refresh(); }
    void Refresh();
    // Law 0 is child labour, law 1 extra working time.
    bool InForce(int law) const;
};

}  // namespace hope
