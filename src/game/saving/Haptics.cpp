/*
 * Vibrates the device for a choice or a warning through one helper, which reads the stored setting
 * on each call, so a change counts at once.
 */
#include "game/saving/Haptics.h"

#include "game/saving/Settings.h"
#include "platform/Device.h"
#include "platform/Services.h"

namespace hope::haptics {

namespace {

void Buzz(Services& services, int milliseconds) {
    if (!settings::HapticsOn(services.store)) return;
    services.device.Vibrate(milliseconds);
}

}  // namespace

void Choice(Services& services) {
    Buzz(services, kChoiceMilliseconds);
}

void Warning(Services& services) {
    Buzz(services, kWarningMilliseconds);
}

}  // namespace hope::haptics
