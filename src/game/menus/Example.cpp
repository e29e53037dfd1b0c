/*
 * Settles the language the game speaks: Decide restores a stored choice or falls back on the
 * device's language, and Choose applies and stores a new one.
 */
#include "game/menus/Example.h"

#include "colony/SaveKeys.h"
#include "platform/Device.h"
#include "platform/LanguageSetting.h"
#include "platform/Log.h"
#include "platform/SaveStore.h"
#include "platform/Services.h"

namespace hope {

void Example::Decide(Services& services, bool announce) {
    // The text tables are loaded by the program before the first scene; nothing to load here.
    SaveStore& store = services.store;
    LanguageSetting& language = services.language;
    // The static is its own default, so a choice made earlier in the process counts even when the
    // store has none.
    DilSeçildi = store.GetInt(keys::DilSeçildi, DilSeçildi);
    if (DilSeçildi == 1) {
        language.SetLanguage(store.GetString(keys::LocalizationSetting));
    } else {
        language.SetLanguage(services.device.SystemLanguage() == "Turkish" ? "Turkish" : "English");
        // The flag stays unset here, so the device decides again next time.
        store.SetString(keys::LocalizationSetting, language.Language());
    }
    if (announce) services.log.Message(language.Language());
}

void Example::Choose(Services& services, const std::string& localization) {
    services.language.SetLanguage(localization);
    services.store.SetString(keys::LocalizationSetting, services.language.Language());
    DilSeçildi = 1;
    services.store.SetInt(keys::DilSeçildi, 1);
}

}  // namespace hope
