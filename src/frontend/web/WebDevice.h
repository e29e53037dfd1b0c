#pragma once

#include <string>

#include "platform/Device.h"

namespace hope {

// The device as a browser page sees it: the browser's language, its wish for less motion,
// the phone's vibration, links opened in a new tab, and no quitting (a page is closed by its
// reader, never by itself).
class WebDevice final : public Device {
  public:
    std::string SystemLanguage() const override;
    void Quit() override {}
    bool CanQuit() const override { return false; }
    bool PrefersReducedMotion() const override;
    bool CanVibrate() const override;

  protected:
    bool Launch(const std::string& address) override;
    void Buzz(int milliseconds) override;
};

}  // namespace hope
