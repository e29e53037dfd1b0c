#pragma once

#include <yaml-cpp/yaml.h>

#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "content/CardContent.h"
#include "content/ContentErrors.h"
#include "content/ContentPlace.h"

namespace hope {

// Reads the pieces every content file is made of (maps of known keys, texts, Turkish and
// English pairs) and reports their faults into ContentErrors at the place in the file. The
// card and conversation loaders share it so that the same fault reads the same in both; where
// their files are worded differently, the Wording says how.
class ContentReader {
  public:
    // How Local names a pair of texts and its halves from the name it is given.
    enum class PairNaming {
        // "the request": "the request has no English text", "the English text of the request".
        TextOf,
        // "speaker of node 2": "the speaker of node 2 has no English text", "the English
        // speaker of node 2".
        LanguageFirst,
    };

    // What differs between the loaders' errors.
    struct Wording {
        // Where a text must fit, as in "at most 40 fit on the card".
        std::string fitsOn;
        // Whether an unknown key is told the nearest allowed one (when there is one near
        // enough) instead of the whole list.
        bool suggestKeys = false;
        PairNaming pairs = PairNaming::TextOf;
    };

    // A key of a map with its value. A key without a value reads as null, and yaml-cpp puts a
    // null's place at whatever comes next, so errors about it point at the key instead.
    struct Field {
        YAML::Node key;
        YAML::Node value;
        const YAML::Node& Place() const { return value.IsNull() ? key : value; }
    };
    using Fields = std::map<std::string, Field>;

    // file is the name shown in errors; it must outlive the reader.
    ContentReader(const std::string& file, ContentErrors& errors, Wording wording);

    void Error(const YAML::Node& node, const std::string& message) const;
    void Error(const YAML::Mark& mark, const std::string& message) const;

    // The file's name as the errors show it.
    const std::string& File() const { return file_; }
    // A node's place, for an error told after the whole content is read.
    ContentPlace PlaceOf(const YAML::Node& node) const;

    // How many errors have been reported so far, by any reader.
    std::size_t Count() const { return errors_.Count(); }

    // The known keys of a map. Unknown and repeated keys are errors: a misspelt key would
    // otherwise be dropped without a word and its value silently lost.
    Fields Keys(const YAML::Node& map, const std::vector<std::string_view>& allowed,
                const std::string& where) const;

    // A single non-empty text; maxLength 0 means any length. A missing value is reported at
    // place, since it has none of its own.
    bool Text(const YAML::Node& node, const YAML::Node& place, const std::string& what,
              std::size_t maxLength, std::string& out) const;
    bool Text(const Field& field, const std::string& what, std::size_t maxLength,
              std::string& out) const;

    // A text in both languages, under the keys Turkish and English.
    void Local(const Field& field, const std::string& what, std::size_t maxLength,
               LocalText& out) const;

    // The helpers the loaders word their own errors with.
    static std::string Quoted(std::string_view text);
    static std::string Listed(const std::vector<std::string_view>& names);
    // The closest of the candidates when it is near enough to be a slip of the finger, else
    // an empty text.
    static std::string Nearest(std::string_view word,
                               const std::vector<std::string_view>& candidates);
    // A finite number, with an optional sign; nothing may follow it.
    static bool ParseNumber(std::string_view text, float& out);

  private:
    const std::string& file_;
    ContentErrors& errors_;
    Wording wording_;
};

}  // namespace hope
