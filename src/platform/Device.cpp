#include "platform/Device.h"

#include <cstdlib>
#include <string_view>

namespace hope {

std::string Device::LanguageOfLocale(const std::string& locale) {
    if (locale.size() >= 2 && (locale[0] == 't' || locale[0] == 'T') &&
        (locale[1] == 'r' || locale[1] == 'R') &&
        (locale.size() == 2 || locale[2] == '_' || locale[2] == '.' || locale[2] == '-')) {
        return "Turkish";
    }
    return "English";
}

std::string Device::LanguageOfEnvironment(const Lookup& lookup) {
    // The order gettext asks in: LANGUAGE, a list of languages by preference ("tr:en"),
    // whose first one the player would read first, then LC_ALL, LC_MESSAGES and LANG.
    if (const char* list = lookup("LANGUAGE"); list != nullptr && list[0] != '\0') {
        const std::string_view languages(list);
        const std::string first(languages.substr(0, languages.find(':')));
        if (!first.empty()) return LanguageOfLocale(first);
    }
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = lookup(name);
        if (value != nullptr && value[0] != '\0') return LanguageOfLocale(value);
    }
    return "English";
}

std::string Device::SystemLanguage() const {
    return LanguageOfEnvironment([](const char* name) { return std::getenv(name); });
}

bool Device::IsWebAddress(const std::string& address) {
    // Only https: the links checker refuses anything else, so nothing else may open either.
    constexpr std::string_view kScheme = "https://";
    if (address.rfind(kScheme, 0) != 0 || address.size() == kScheme.size()) return false;
    for (unsigned char c : address) {
        if (c <= 0x20 || c == 0x7f) return false;
    }
    return true;
}

void Device::Vibrate(int milliseconds) {
    if (!CanVibrate() || milliseconds <= 0) return;
    vibrations_.push_back(milliseconds);
    if (!headless_) Buzz(milliseconds);
}

bool Device::OpenURL(const std::string& address) {
    if (!IsWebAddress(address)) return false;
    opened_.push_back(address);
    if (headless_) return true;
    return Launch(address);
}

}  // namespace hope
