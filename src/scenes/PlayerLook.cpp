/*
 * Sets a scene's text scale from the stored size, and its reduced motion from the store together
 * with the device's own preference.
 */
#include "scenes/PlayerLook.h"

#include "game/saving/Settings.h"
#include "platform/Device.h"
#include "platform/Scene.h"

namespace hope {

void ApplyPlayerLook(Scene& scene) {
    const Services& services = scene.services();
    scene.SetTextScale(settings::TextScaleOf(settings::TextSizeOf(services.store)));
    scene.SetReducedMotion(
        settings::MotionReduced(services.store, services.device.PrefersReducedMotion()));
}

}  // namespace hope
