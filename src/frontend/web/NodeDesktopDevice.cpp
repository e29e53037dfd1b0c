#include "frontend/sdl/DesktopDevice.h"

namespace hope {

// The desktop program built for node (the headless runner of the tests) has no desktop
// browser to hand links to: they are recorded and refused, as a headless run does.
bool DesktopDevice::Launch(const std::string& address) {
    (void)address;
    return false;
}

}  // namespace hope
