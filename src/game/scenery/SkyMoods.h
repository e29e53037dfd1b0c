#pragma once

#include "platform/SceneComponent.h"

namespace hope {

class PlatformController;
class SpriteView;

// What the tints alone cannot show: the day sky without stars under sunshine, and the
// red moon of a blood moon. Each shows as far as its mood's colour transition has gone.
class SkyMoods : public SceneComponent {
  public:
    // Stops the scene's build, naming them, if links it cannot work without were not made.
    void CheckWiring() const override;

    PlatformController* platformController = nullptr;
    SpriteView* DaySky = nullptr;
    SpriteView* BloodMoon = nullptr;

    void Update() override;
};

}  // namespace hope
