#include "platform/LanguageSetting.h"

namespace hope {

void LanguageSetting::SetLanguage(const std::string& language) {
    if (language == language_) return;
    language_ = language;
    ++revision_;
}

void LanguageSetting::Load(const LocalizationTable& table) {
    for (const auto& [key, entry] : table.entries) table_.entries[key] = entry;
    ++revision_;
}

std::string LanguageSetting::Text(const std::string& key) const {
    auto it = table_.entries.find(key);
    if (it == table_.entries.end()) return key;
    return IsTurkish() ? it->second.turkish : it->second.english;
}

}  // namespace hope
