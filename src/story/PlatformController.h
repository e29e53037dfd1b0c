#pragma once

#include "platform/SceneComponent.h"

namespace hope {

// The scene's weather and event effects, and the lit windows of the houses.
class PlatformController : public SceneComponent {
  public:
    void WindowsActive();
    void EfectManager();
    // Winds the weather down for a conversation.
    void EffectMainStory();
};

}  // namespace hope
