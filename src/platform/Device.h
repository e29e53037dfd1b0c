#pragma once

#include <functional>
#include <string>
#include <vector>

namespace hope {

// Services of the device: its language, its web browser, ending the application.
class Device {
  public:
    virtual ~Device() = default;

    // "Turkish" when the system locale is Turkish, else "English".
    virtual std::string SystemLanguage() const;

    // Opens an http or https address in the browser, without a shell. Other addresses
    // are refused with false. A headless device only records what it was asked to open.
    bool OpenURL(const std::string& address);

    virtual void Quit() { quitRequested_ = true; }
    // False where the application cannot end itself (a browser page).
    virtual bool CanQuit() const { return true; }
    bool QuitRequested() const { return quitRequested_; }

    // Whether the device's owner asked for less motion on screen (a browser's
    // prefers-reduced-motion); a desktop says nothing.
    virtual bool PrefersReducedMotion() const { return false; }
    // Whether the device can give a short vibration; a desktop cannot.
    virtual bool CanVibrate() const { return false; }
    // A vibration of so many milliseconds where the device can give one: kept in
    // Vibrations() as well, so a headless run can tell it was asked for.
    void Vibrate(int milliseconds);
    const std::vector<int>& Vibrations() const { return vibrations_; }

    void SetHeadless(bool headless) { headless_ = headless; }
    const std::vector<std::string>& OpenedAddresses() const { return opened_; }

    // The language the desktop asks for through its variables, as lookup gives them.
    using Lookup = std::function<const char*(const char* name)>;
    static std::string LanguageOfEnvironment(const Lookup& lookup);
    // The language named by the locale variables' value, e.g. "tr_TR.UTF-8".
    static std::string LanguageOfLocale(const std::string& locale);
    // An https address of printable characters: what the game's links may be.
    static bool IsWebAddress(const std::string& address);

  protected:
    // Hands a checked address to the front end's browser; without one nothing opens.
    virtual bool Launch(const std::string& address) {
        (void)address;
        return false;
    }

    // Gives the vibration; only asked where CanVibrate() says yes.
    virtual void Buzz(int milliseconds) { (void)milliseconds; }

  private:
    bool quitRequested_ = false;
    std::vector<int> vibrations_;
    bool headless_ = false;
    std::vector<std::string> opened_;
};

}  // namespace hope
