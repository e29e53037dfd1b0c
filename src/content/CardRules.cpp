/*
 * Turns the YAML values of card fields into checked C++ values: switches, flag lists, follow-ups
 * and the whole `when` block of a card. Small helpers each read one shape (a bounded number, one
 * of a few words, a list of names, amounts per store), report a fault through the ContentReader at
 * the node it concerns, and mostly let the caller carry on. LoadCardConditions builds on them, and
 * checks pairs of limits against each other only after both sides are read. It relies on receiving
 * a CardConditions that still has its defaults, since a condition not given is simply left as it
 * was.
 */
#include "content/CardRules.h"

#include <yaml-cpp/yaml.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <string_view>
#include <system_error>

namespace hope {

namespace {

using Field = ContentReader::Field;

// A quoted scalar is a text even when it looks like a number: "5" is not 5.
bool IsPlain(const YAML::Node& node) {
    // yaml-cpp gives a quoted scalar without a tag of its own the tag "!", and a plain one "?", so
    // the tag is what still tells 5 from "5" once the file is parsed.
    return node.Tag() != "!";
}

// The whole text has to be used up: "12x" and "3.5" stop before the end and are refused, and so is
// "+5", because from_chars takes no plus sign. "-5" does parse and is left to the caller's range
// check. A number too big for an int fails through ec.
bool ParseWhole(const std::string& text, int& out) {
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return !text.empty() && ec == std::errc() && ptr == end;
}

// %g drops trailing zeros, so a limit appears in an error as an author would write it: 300 rather
// than 300.000000, and 0.5 stays 0.5.
std::string Shown(float value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%g", static_cast<double>(value));
    return buffer;
}

// Both bounds are inclusive. The order of the tests matters: out is compared with the bounds only
// once ParseWhole has filled it. A number outside the range has by then been written to out, so on
// false its content means nothing; the callers here read into a local and copy it on success.
bool Whole(const ContentReader& r, const YAML::Node& node, const std::string& what, int least,
           int most, int& out) {
    if (!node.IsScalar() || !IsPlain(node) || !ParseWhole(node.Scalar(), out) || out < least ||
        out > most) {
        r.Error(node, what + " must be a whole number from " + std::to_string(least) + " to " +
                          std::to_string(most) +
                          (node.IsScalar() ? ", not " + ContentReader::Quoted(node.Scalar()) : ""));
        return false;
    }
    return true;
}

// The counterpart of Whole for fractions, with the same inclusive bounds and the same refusal of
// quoted numbers.
bool Number(const ContentReader& r, const YAML::Node& node, const std::string& what, float least,
            float most, float& out) {
    if (!node.IsScalar() || !IsPlain(node) || !ContentReader::ParseNumber(node.Scalar(), out) ||
        out < least || out > most) {
        r.Error(node, what + " must be a number from " + Shown(least) + " to " + Shown(most) +
                          (node.IsScalar() ? ", not " + ContentReader::Quoted(node.Scalar()) : ""));
        return false;
    }
    return true;
}

// One of a few words.
bool Word(const ContentReader& r, const Field& field, const std::string& what,
          const std::vector<std::string_view>& words, std::string& out) {
    std::string text;
    if (!r.Text(field, what, 0, text)) return false;
    if (std::find(words.begin(), words.end(), text) == words.end()) {
        r.Error(field.value, what + " must be " + ContentReader::Listed(words) + ", not " +
                                 ContentReader::Quoted(text));
        return false;
    }
    // Written only on a match, so after a fault the caller's field keeps its old value; for a
    // condition that is the empty string, meaning either.
    out = text;
    return true;
}

// A list of names, each once, none empty.
void Names(const ContentReader& r, const Field& field, const std::string& what,
           std::vector<NamedAt>& out) {
    const YAML::Node& list = field.value;
    if (!list.IsSequence() || list.size() == 0) {
        r.Error(field.Place(), what + " must be a list of names, as in [harrow_loan_taken]");
        return;
    }
    for (const YAML::Node& entry : list) {
        std::string name;
        if (!r.Text(entry, list, "a name of " + what, 0, name)) continue;
        if (!IsContentName(name)) {
            r.Error(entry, "the name " + ContentReader::Quoted(name) + " in " + what +
                               " may use only a-z, 0-9 and _");
            continue;
        }
        // Duplicates are looked for in out itself, so out should come in empty: a name already
        // there from elsewhere would count as named twice. A bad entry is skipped alone, and the
        // good ones around it are kept.
        const bool twice = std::any_of(out.begin(), out.end(),
                                       [&](const NamedAt& seen) { return seen.name == name; });
        if (twice) {
            r.Error(entry, ContentReader::Quoted(name) + " is named twice in " + what);
            continue;
        }
        out.push_back({name, r.PlaceOf(entry)});
    }
}

// A store that is not named, or whose amount is refused, keeps what out already holds, which for
// fresh conditions is an infinite limit that always holds. Amounts run from 0 to 10000, ten times
// kMaxCardEffect.
void Stores(const ContentReader& r, const Field& field, const std::string& what, float (&out)[4]) {
    if (!field.value.IsMap() || field.value.size() == 0) {
        r.Error(field.Place(), what + " must be a map of stores to amounts, as in {iron: 300}");
        return;
    }
    const auto stores =
        r.Keys(field.value, {kStoreNames[0], kStoreNames[1], kStoreNames[2], kStoreNames[3]}, what);
    for (int i = 0; i < 4; ++i) {
        const auto it = stores.find(kStoreNames[i]);
        if (it == stores.end()) continue;
        float amount = 0;
        if (Number(r, it->second.value, "the " + std::string(kStoreNames[i]) + " of " + what, 0,
                   kMaxCardEffect * 10, amount)) {
            out[i] = amount;
        }
    }
}

bool Contains(const std::vector<NamedAt>& list, const std::string& name) {
    return std::any_of(list.begin(), list.end(),
                       [&](const NamedAt& entry) { return entry.name == name; });
}

}  // namespace

// Compares with plain ASCII ranges, so the locale plays no part and the bytes of a Turkish letter
// are refused, as are capitals, spaces and hyphens.
bool IsContentName(const std::string& name) {
    if (name.empty()) return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
    });
}

// The decoding is yaml-cpp's own, so besides true and false it takes the plain words yes, no, on
// and off. A quoted "true" is a text and is refused. On a fault out is left alone.
bool LoadSwitch(const ContentReader& r, const Field& field, const std::string& what, bool& out) {
    const YAML::Node& value = field.value;
    if (!value.IsScalar() || !IsPlain(value) || !YAML::convert<bool>::decode(value, out)) {
        r.Error(field.Place(), what + " must be true or false");
        return false;
    }
    return true;
}

void LoadFlagList(const ContentReader& r, const Field& field, const std::string& what,
                  std::vector<NamedAt>& out) {
    Names(r, field, what, out);
}

// Fills out only when both card and days are good, so a half-read follow-up is never stored. Only
// the form of the id is judged here, not whether such a card exists.
void LoadFollowUp(const ContentReader& r, const Field& field, const std::string& what,
                  FollowUp& out) {
    const std::string shape = what + " must be {card: id, days: N}";
    if (!field.value.IsMap()) {
        r.Error(field.Place(), shape);
        return;
    }
    const auto keys = r.Keys(field.value, {"card", "days"}, what);
    const auto card = keys.find("card");
    const auto days = keys.find("days");
    if (card == keys.end() || days == keys.end()) {
        r.Error(field.value, shape);
        return;
    }
    std::string id;
    int count = 0;
    const bool idOk = r.Text(card->second, "the card of " + what, 0, id);
    if (idOk && !IsContentName(id)) {
        r.Error(card->second.value,
                "the card id " + ContentReader::Quoted(id) + " may use only a-z, 0-9 and _");
        return;
    }
    // Whole stands first so that the days are still checked, and their fault reported, when the id
    // could not be read. Days start at 1, so a card cannot follow on the same day.
    if (!Whole(r, days->second.value, "the days of " + what, 1, kMaxFollowUpDays, count) || !idOk) {
        return;
    }
    out.card = {id, r.PlaceOf(card->second.value)};
    out.days = count;
}

void LoadCardConditions(const ContentReader& r, const Field& field, CardConditions& out) {
    // Set before the shape is checked, so that even a malformed `when` counts as given and has a
    // place for later errors.
    out.given = true;
    out.place = r.PlaceOf(field.key);
    if (!field.value.IsMap() || field.value.size() == 0) {
        r.Error(field.Place(), "when must be a map of conditions; leave it out for none");
        return;
    }
    const auto keys =
        r.Keys(field.value,
               {"days", "path", "flags", "notFlags", "building", "law", "rich", "present",
                "stockAtLeast", "stockAtMost", "hopeAtLeast", "hopeAtMost"},
               "when");
    if (const auto it = keys.find("days"); it != keys.end()) {
        const YAML::Node& days = it->second.value;
        if (!days.IsSequence() || days.size() < 1 || days.size() > 2) {
            r.Error(it->second.Place(),
                    "the days must be [from] or [from, to], as in [120] or [120, 299]");
        } else {
            int from = 0;
            // With one entry the end stays open: [120] becomes 120 to kNoLastDay, while [120, 299]
            // sets both ends. [120, 120] is a single day and is allowed; [299, 120] is an error
            // and leaves the defaults.
            int to = kNoLastDay;
            const bool fromOk = Whole(r, days[0], "the first day", 0, 100000, from);
            const bool toOk = days.size() == 1 || Whole(r, days[1], "the last day", 0, 100000, to);
            // The ends are compared only when both were read, since a refused one may hold any
            // number.
            if (fromOk && toOk && from > to) {
                r.Error(days, "the days run from " + std::to_string(from) + " back to " +
                                  std::to_string(to) + ": no day is in them");
            } else if (fromOk && toOk) {
                out.firstDay = from;
                out.lastDay = to;
            }
        }
    }
    if (const auto it = keys.find("path"); it != keys.end()) {
        const YAML::Node& paths = it->second.value;
        if (!paths.IsSequence() || paths.size() == 0) {
            r.Error(it->second.Place(), "the path must be a list of story paths, as in [1, 3]");
        } else {
            // Entries are judged one by one: [1, 7, 1] keeps 1 and reports both the 7 and the
            // second 1. If none is accepted the list stays empty, which reads as any path, so the
            // reported error is the only sign of it.
            for (const YAML::Node& entry : paths) {
                int path = 0;
                if (!Whole(r, entry, "a story path", 0, 4, path)) continue;
                if (std::find(out.paths.begin(), out.paths.end(), path) != out.paths.end()) {
                    r.Error(entry, "the path " + std::to_string(path) + " is named twice");
                    continue;
                }
                out.paths.push_back(path);
            }
        }
    }
    if (const auto it = keys.find("flags"); it != keys.end()) {
        Names(r, it->second, "the flags of when", out.flags);
    }
    if (const auto it = keys.find("notFlags"); it != keys.end()) {
        Names(r, it->second, "the notFlags of when", out.notFlags);
    }
    // Runs after both lists are loaded, whatever their order in the file. It goes over the YAML
    // entries rather than out.notFlags to have the node the error should point at.
    if (const auto it = keys.find("notFlags"); it != keys.end()) {
        for (std::size_t i = 0; i < it->second.value.size(); ++i) {
            const YAML::Node& entry = it->second.value[i];
            if (entry.IsScalar() && Contains(out.flags, entry.Scalar())) {
                r.Error(entry, "the flag " + ContentReader::Quoted(entry.Scalar()) +
                                   " must be set and not set: the card could never be drawn");
            }
        }
    }
    if (const auto it = keys.find("building"); it != keys.end()) {
        Word(r, it->second, "the building", {"harbour", "university"}, out.building);
    }
    if (const auto it = keys.find("law"); it != keys.end()) {
        Word(r, it->second, "the law", {"childLabour", "extraWork"}, out.law);
    }
    if (const auto it = keys.find("rich"); it != keys.end()) {
        bool rich = false;
        // Turns the switch into the three-way field: true gives 1, false gives 0, and a fault
        // leaves -1, either.
        if (LoadSwitch(r, it->second, "rich", rich)) out.rich = rich ? 1 : 0;
    }
    if (const auto it = keys.find("present"); it != keys.end()) {
        Names(r, it->second, "the people present", out.present);
    }
    const auto atLeast = keys.find("stockAtLeast");
    const auto atMost = keys.find("stockAtMost");
    if (atLeast != keys.end()) Stores(r, atLeast->second, "stockAtLeast", out.stockAtLeast);
    if (atMost != keys.end()) Stores(r, atMost->second, "stockAtMost", out.stockAtMost);
    // atMost can be dereferenced inside the branch because an upper limit starts at infinity: a
    // lower one can exceed it only if stockAtMost was found and named this store. At least 300
    // with at most 200 is reported; equal limits pass and ask for exactly that amount.
    for (int i = 0; i < 4; ++i) {
        if (out.stockAtLeast[i] > out.stockAtMost[i]) {
            r.Error(atMost->second.value[kStoreNames[i]],
                    std::string("the ") + kStoreNames[i] + " must be at least " +
                        Shown(out.stockAtLeast[i]) + " and at most " + Shown(out.stockAtMost[i]) +
                        ": no store is both");
        }
    }
    const auto hopeLeast = keys.find("hopeAtLeast");
    const auto hopeMost = keys.find("hopeAtMost");
    if (hopeLeast != keys.end()) {
        Number(r, hopeLeast->second.value, "hopeAtLeast", 0, 100, out.hopeAtLeast);
    }
    if (hopeMost != keys.end()) {
        Number(r, hopeMost->second.value, "hopeAtMost", 0, 100, out.hopeAtMost);
    }
    // The same reasoning covers hopeMost: without that key the upper limit is still infinity and
    // the comparison is false.
    if (out.hopeAtLeast > out.hopeAtMost) {
        r.Error(hopeMost->second.value, "hope must be at least " + Shown(out.hopeAtLeast) +
                                            " and at most " + Shown(out.hopeAtMost) +
                                            ": no hope is both");
    }
}

}  // namespace hope
