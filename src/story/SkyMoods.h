#pragma once

#include "platform/SceneComponent.h"

namespace hope {

class PlatformController;
class SpriteView;

// What the tints alone cannot show: the day sky without stars under sunshine, and the
// red moon of a blood moon. Each shows as far as its mood's colour transition has gone.
class SkyMoods : public SceneComponent {
  public:
    PlatformController* platformController = nullptr;
    SpriteView* DaySky = nullptr;
    SpriteView* BloodMoon = nullptr;

    void Update() override;
};

}  // namespace hope
