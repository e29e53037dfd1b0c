#pragma once

#include "simulation/ColonyView.h"
#include "simulation/PlayerAction.h"

namespace hope {

// A colony a player can look at and act on.
class PlayableColony {
  public:
    virtual ~PlayableColony() = default;
    // The colony as it stands now; good until the next action.
    virtual const ColonyView& Look() = 0;
    // False when the action cannot be done now (its control does not answer): nothing
    // happened.
    virtual bool Do(const PlayerAction& action) = 0;
};

}  // namespace hope
