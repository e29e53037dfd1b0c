#include "backend/web/WebDevice.h"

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

}  // namespace hope
