#pragma once

#include <string>

#include "platform/Device.h"

namespace hope {

// The device on a desktop: links open in the desktop's browser through xdg-open.
class DesktopDevice final : public Device {
  protected:
    bool Launch(const std::string& address) override;
};

}  // namespace hope
