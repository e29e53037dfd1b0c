#pragma once

#include <cstdint>
#include <map>
#include <string>

namespace hope {

// The fixed texts of the scenes in both languages, by key.
struct LocalizationTable {
    struct Entry {
        std::string turkish;
        std::string english;
    };
    std::map<std::string, Entry> entries;
};

// The current language and the localized texts. Any text can be set as the language;
// "Turkish" shows the Turkish texts and everything else the English ones.
class LanguageSetting {
  public:
    void SetLanguage(const std::string& language);
    const std::string& Language() const { return language_; }
    bool IsTurkish() const { return language_ == "Turkish"; }

    void Load(const LocalizationTable& table);
    // The same, taking the table's texts over instead of copying them.
    void Load(LocalizationTable&& table);
    bool Has(const std::string& key) const { return table_.entries.count(key) != 0; }
    // The text of the key in the current language; the key itself when it is unknown,
    // so a missing text is plain to see rather than blank.
    std::string Text(const std::string& key) const;

    // Bumped at every change, so views can tell when to re-read their texts.
    std::uint64_t Revision() const { return revision_; }

  private:
    std::string language_ = "English";
    LocalizationTable table_;
    std::uint64_t revision_ = 0;
};

}  // namespace hope
