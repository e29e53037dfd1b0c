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

void LanguageSetting::Load(LocalizationTable&& table) {
    // New keys move over whole; those already known keep their place and take the text.
    table_.entries.merge(table.entries);
    for (auto& [key, entry] : table.entries) table_.entries[key] = std::move(entry);
    table.entries.clear();
    ++revision_;
}

std::string LanguageSetting::Text(const std::string& key) const {
    auto it = table_.entries.find(key);
    if (it == table_.entries.end()) return key;
    return IsTurkish() ? it->second.turkish : it->second.english;
}

}  // namespace hope
