#pragma once

#include "colony/Colony.h"
#include "platform/SceneComponent.h"

namespace hope {

// The one colony of a game scene, owned with the scene's objects: the components that show
// and change it hold it by reference, so it must outlive them all, which a component
// created before them on the scene's first object does.
class ColonyHolder final : public SceneComponent {
  public:
    Colony colony;
};

}  // namespace hope
