#include "frontend/web/WebDevice.h"

#include <emscripten.h>

#include <cstdint>
#include <cstdlib>

namespace hope {

std::string WebDevice::SystemLanguage() const {
    // navigator.language is a language tag such as "tr-TR" or "en-GB".
    char* tag = reinterpret_cast<char*>(EM_ASM_INT({
        const tag = (self.navigator && navigator.language) || 'en';
        return stringToNewUTF8(tag);
    }));
    const std::string language = LanguageOfLocale(tag != nullptr ? tag : "");
    std::free(tag);
    return language;
}

bool WebDevice::Launch(const std::string& address) {
    // noopener: the studio's page gets no handle on the game's window.
    EM_ASM({ window.open(UTF8ToString($0), '_blank', 'noopener'); }, address.c_str());
    return true;
}

bool WebDevice::PrefersReducedMotion() const {
    return EM_ASM_INT({
               return window.matchMedia &&
                              window.matchMedia('(prefers-reduced-motion: reduce)').matches
                          ? 1
                          : 0;
           }) != 0;
}

bool WebDevice::CanVibrate() const {
    // A desktop browser may have the call and no motor; a fine pointer without touch is such
    // a one, and gets no switch for a vibration it cannot give.
    return EM_ASM_INT({
               if (!(navigator.vibrate instanceof Function)) return 0;
               return (navigator.maxTouchPoints || 0) > 0 ? 1 : 0;
           }) != 0;
}

void WebDevice::Buzz(int milliseconds) {
    EM_ASM({ navigator.vibrate($0); }, milliseconds);
}

}  // namespace hope
