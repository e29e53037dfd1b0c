/*
 * Turns YAML nodes into known keys, texts and Turkish and English pairs, and reports each fault at
 * its place in the file. Local calls Keys to split a pair, then Text for each half; Text reports
 * through Error, which turns yaml-cpp's marks into places counted from 1. Reading methods do not
 * throw on a fault: they report it, leave out what was bad and let the caller go on. The reader
 * shares the caller's ContentErrors, so its count also moves when another reader reports.
 */
#include "content/ContentReader.h"

#include "content/Content.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <initializer_list>
#include <system_error>
#include <utility>

#include "platform/CompatNumbers.h"

namespace hope {

namespace {

// Edit distance, so that a misspelt key, label or action can be told what was meant.
std::size_t Distance(std::string_view a, std::string_view b) {
    // One row of the edit distance table is enough: before round i, row[j] is the distance from
    // the first i - 1 bytes of a to the first j bytes of b. A swap of two letters costs 2, as in
    // "nxet" for "next".
    std::vector<std::size_t> row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            // The old row[j] is the diagonal of the next column, so it is saved before it is
            // overwritten.
            const std::size_t above = row[j];
            row[j] =
                std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0u : 1u)});
            diagonal = above;
        }
    }
    return row[b.size()];
}

}  // namespace

ContentReader::ContentReader(const std::string& file, ContentErrors& errors, Wording wording)
    : file_(file), errors_(errors), wording_(std::move(wording)) {}

void ContentReader::Error(const YAML::Node& node, const std::string& message) const {
    Error(node.Mark(), message);
}

void ContentReader::Error(const YAML::Mark& mark, const std::string& message) const {
    // An empty document has no place at all.
    if (mark.line < 0) {
        errors_.Add(file_, 1, 1, message);
    } else {
        errors_.Add(file_, mark.line + 1, mark.column + 1, message);
    }
}

ContentPlace ContentReader::PlaceOf(const YAML::Node& node) const {
    const YAML::Mark mark = node.Mark();
    if (mark.line < 0) return {file_, 1, 1};
    return {file_, mark.line + 1, mark.column + 1};
}

ContentReader::Fields ContentReader::Keys(const YAML::Node& map,
                                          const std::vector<std::string_view>& allowed,
                                          const std::string& where) const {
    Fields fields;
    for (const auto& pair : map) {
        // A key that is itself a list or a map becomes an empty name, which is then reported as
        // unknown unless it is among the allowed ones.
        const std::string name = pair.first.IsScalar() ? pair.first.Scalar() : "";
        if (std::find(allowed.begin(), allowed.end(), name) == allowed.end()) {
            const std::string near = wording_.suggestKeys ? Nearest(name, allowed) : "";
            Error(pair.first, "unknown key " + Quoted(name) + " in " + where +
                                  (near.empty() ? " (expected " + Listed(allowed) + ")"
                                                : " (did you mean " + Quoted(near) + "?)"));
        } else if (fields.count(name) != 0) {
            // The first value stays; a repeated key is reported and does not replace it.
            Error(pair.first, "the key " + Quoted(name) + " is given twice in " + where);
        } else {
            fields[name] = Field{pair.first, pair.second};
        }
    }
    return fields;
}

bool ContentReader::Text(const YAML::Node& node, const YAML::Node& place, const std::string& what,
                         std::size_t maxLength, std::string& out) const {
    // Null is tested before the scalar test, because a null is no scalar and would be reported at
    // its own misleading place.
    if (node.IsNull()) {
        Error(place, what + " is empty");
        return false;
    }
    if (!node.IsScalar()) {
        Error(node, what + " must be a text");
        return false;
    }
    // out is written before the checks below, so it can hold a refused text when false is
    // returned; go by the result.
    out = node.Scalar();
    if (out.empty()) {
        Error(node, what + " is empty");
        return false;
    }
    if (const std::string problem = TextProblem(out); !problem.empty()) {
        Error(node, what + " " + problem);
        return false;
    }
    // The limit counts characters, not bytes: a Turkish letter such as "ş" takes two bytes in
    // UTF-8.
    const std::size_t length = Utf8Length(out);
    if (maxLength != 0 && length > maxLength) {
        Error(node, what + " is " + std::to_string(length) + " characters long; at most " +
                        std::to_string(maxLength) + " fit on " + wording_.fitsOn);
        return false;
    }
    return true;
}

bool ContentReader::Text(const Field& field, const std::string& what, std::size_t maxLength,
                         std::string& out) const {
    return Text(field.value, field.key, what, maxLength, out);
}

void ContentReader::Local(const Field& field, const std::string& what, std::size_t maxLength,
                          LocalText& out) const {
    // With LanguageFirst and "speaker of node 2", pair becomes "the speaker of node 2" and half +
    // what "the English speaker of node 2".
    const bool textOf = wording_.pairs == PairNaming::TextOf;
    const std::string pair = textOf ? what : "the " + what;
    if (!field.value.IsMap()) {
        Error(field.Place(), pair + " needs a Turkish and an English text");
        return;
    }
    const Fields langs = Keys(field.value, {"Turkish", "English"}, what);
    const struct {
        const char* name;
        std::string* text;
    } wanted[] = {{"Turkish", &out.turkish}, {"English", &out.english}};
    for (const auto& lang : wanted) {
        const auto it = langs.find(lang.name);
        // A missing language does not stop the loop, so the other one is still read and checked.
        if (it == langs.end()) {
            Error(field.value, pair + " has no " + lang.name + " text");
            continue;
        }
        const std::string half = "the " + std::string(lang.name) + (textOf ? " text of " : " ");
        Text(it->second, half + what, maxLength, *lang.text);
    }
}

std::string ContentReader::Quoted(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

std::string ContentReader::Listed(const std::vector<std::string_view>& names) {
    std::string out;
    for (std::string_view name : names) out += (out.empty() ? "" : ", ") + std::string(name);
    return out;
}

std::string ContentReader::Nearest(std::string_view word,
                                   const std::vector<std::string_view>& candidates) {
    std::string_view best;
    // Starting at 3 lets through distances of 1 and 2 only. The test against the candidate's size
    // refuses one that would have to be replaced whole: "xy" is 2 away from "id", but shares
    // nothing with it. On a tie the earlier candidate wins.
    std::size_t bestDistance = 3;
    for (std::string_view candidate : candidates) {
        const std::size_t d = Distance(word, candidate);
        if (d < bestDistance && d < candidate.size()) {
            best = candidate;
            bestDistance = d;
        }
    }
    return std::string(best);
}

bool ContentReader::ParseNumber(std::string_view text, float& out) {
    // from_chars takes no plus sign, but "+5" reads naturally next to "-5".
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        // Without this "+-5" would be read as -5 once the plus is gone.
        if (!text.empty() && text.front() == '-') return false;
    }
    if (text.empty()) return false;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = FloatFromChars(text.data(), end, out);
    // The number must use up the whole text, so "40x" fails; "inf" and "nan" can parse as floats
    // and are refused by isfinite.
    return ec == std::errc() && ptr == end && std::isfinite(out);
}

}  // namespace hope
