#include "story/PlatformController.h"

namespace hope {

// The weather and the windows follow the population and the card on show once the
// scene's effects are built; until then the sky stays as the builder painted it.
void PlatformController::WindowsActive() {}
void PlatformController::EfectManager() {}
void PlatformController::EffectMainStory() {}

}  // namespace hope
