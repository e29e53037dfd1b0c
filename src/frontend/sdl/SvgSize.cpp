/*
 * Works out an SVG's size from the text of its root tag alone, with no XML parser. Both public
 * functions cut out the tag's attributes with RootAttributes, look names up with Attribute and
 * turn the values into numbers with ReadNumber. ReadSvgSize gives up on whatever is not plain
 * pixels, while DeclaredSvgSize converts units, falls back to the view box and explains a refusal.
 * The pieces passed around are views into the caller's text, so nothing is copied and that text
 * must outlive them.
 */
#include "frontend/sdl/SvgSize.h"

#include <cmath>
#include <optional>
#include <string>
#include <utility>

namespace hope {

namespace {

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// A plain decimal number, locale or not; what follows it is left in text.
std::optional<float> ReadNumber(std::string_view& text) {
    std::size_t i = 0;
    while (i < text.size() && IsSpace(text[i])) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    double value = 0.0;
    // Zero until the decimal point is met, then the weight of the next digit. A second point
    // therefore ends the number: "1.2.3" reads as 1.2 and leaves ".3".
    double scale = 0.0;
    bool digits = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9') {
            digits = true;
            if (scale == 0.0) {
                value = value * 10.0 + (c - '0');
            } else {
                value += (c - '0') * scale;
                scale *= 0.1;
            }
        } else if (c == '.' && scale == 0.0) {
            scale = 0.1;
        } else {
            break;
        }
    }
    // A lone sign or point is no number, and text is left as it was. Exponents are not read
    // either: "1e3" gives 1 and leaves "e3" for the caller to judge as a unit.
    if (!digits) return std::nullopt;
    text.remove_prefix(i);
    return static_cast<float>(negative ? -value : value);
}

// A length in pixels: a number, with "px" or nothing after it.
std::optional<float> ReadLength(std::string_view text) {
    auto value = ReadNumber(text);
    if (!value) return std::nullopt;
    // The unit must touch the number: "12px " is 12, but "12 px" is refused because the text left
    // over starts with a space.
    if (text.substr(0, 2) == "px") text.remove_prefix(2);
    while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
    if (!text.empty()) return std::nullopt;
    return value;
}

// The value of an attribute of the element whose attributes are given; empty when absent.
std::optional<std::string_view> Attribute(std::string_view attributes, std::string_view name) {
    std::size_t i = 0;
    while (i < attributes.size()) {
        while (i < attributes.size() && IsSpace(attributes[i])) ++i;
        const std::size_t nameStart = i;
        while (i < attributes.size() && attributes[i] != '=' && !IsSpace(attributes[i])) ++i;
        // Names are compared whole and values are skipped whole, so neither "stroke-width" nor a
        // "width" inside another value is taken for the width.
        const std::string_view found = attributes.substr(nameStart, i - nameStart);
        while (i < attributes.size() && IsSpace(attributes[i])) ++i;
        // The slash of a self-closed tag ends the search here, as does a name with no value.
        if (i >= attributes.size() || attributes[i] != '=') return std::nullopt;
        ++i;
        while (i < attributes.size() && IsSpace(attributes[i])) ++i;
        if (i >= attributes.size() || (attributes[i] != '"' && attributes[i] != '\'')) {
            return std::nullopt;
        }
        const char quote = attributes[i++];
        const std::size_t end = attributes.find(quote, i);
        if (end == std::string_view::npos) return std::nullopt;
        if (found == name) return attributes.substr(i, end - i);
        i = end + 1;
    }
    return std::nullopt;
}

// The attributes of the root element: the first "<svg" after the declaration, comments and
// doctype.
std::optional<std::string_view> RootAttributes(std::string_view svg) {
    std::size_t at = 0;
    while (true) {
        at = svg.find("<svg", at);
        if (at == std::string_view::npos || at + 4 >= svg.size()) return std::nullopt;
        // Whitespace must follow, so a longer name that merely starts with "svg" is passed over
        // and the search goes on behind it.
        if (IsSpace(svg[at + 4])) break;
        at += 4;
    }
    const std::size_t close = svg.find('>', at);
    if (close == std::string_view::npos) return std::nullopt;
    return svg.substr(at + 4, close - at - 4);
}

// The view box's width and height, when it has four numbers.
std::optional<std::pair<float, float>> ViewBoxSize(std::string_view attributes) {
    auto box = Attribute(attributes, "viewBox");
    if (!box) return std::nullopt;
    std::string_view text = *box;
    float values[4] = {};
    // The first two numbers, the box's origin, are read only to get past them: "0 0 24 32" and
    // "0,0,24,32" both give 24 by 32. The sizes are not checked for sign here; the callers do
    // that.
    for (float& v : values) {
        while (!text.empty() && (IsSpace(text.front()) || text.front() == ',')) {
            text.remove_prefix(1);
        }
        auto n = ReadNumber(text);
        if (!n) return std::nullopt;
        v = *n;
    }
    return std::make_pair(values[2], values[3]);
}

// A length in pixels at 96 to the inch, as the rasterizer reads it; a percentage of the
// side of the view box. None for a unit it does not know.
std::optional<float> ReadAnyLength(std::string_view text, std::optional<float> boxSide) {
    auto value = ReadNumber(text);
    if (!value) return std::nullopt;
    // The unit runs up to the next whitespace, so "50 px" has an empty unit and counts as 50
    // pixels. Units are matched in lower case only.
    std::size_t end = 0;
    while (end < text.size() && !IsSpace(text[end])) ++end;
    const std::string_view unit = text.substr(0, end);
    if (unit.empty() || unit == "px") return value;
    if (unit == "%") {
        if (!boxSide) return std::nullopt;
        // With a box side of 200, "50%" gives 100.
        return *value / 100.0f * *boxSide;
    }
    const std::pair<std::string_view, float> units[] = {{"in", 96.0f},
                                                        {"cm", 96.0f / 2.54f},
                                                        {"mm", 96.0f / 25.4f},
                                                        {"pt", 96.0f / 72.0f},
                                                        {"pc", 16.0f}};
    // Each factor is the pixels in one unit: "72pt" is 72 * 96 / 72 = 96.
    for (const auto& [name, scale] : units) {
        if (unit == name) return *value * scale;
    }
    return std::nullopt;
}

}  // namespace

bool DeclaredSvgSize(std::string_view svg, float& width, float& height, std::string& problem) {
    const auto attributes = RootAttributes(svg);
    if (!attributes) {
        problem = "has no <svg> element, so it does not decode into a picture";
        return false;
    }
    const auto box = ViewBoxSize(*attributes);
    // Judges one side and writes out only when it passes. The box's side stands in for an
    // attribute that is absent or unreadable: with a viewBox of "0 0 200 100", a width of "50%"
    // and no height, the size is 100 by 100.
    const auto side = [&](const char* name, float boxSide, float& out) {
        std::optional<float> length;
        if (auto text = Attribute(*attributes, name)) {
            length = ReadAnyLength(*text, box ? std::optional<float>(boxSide) : std::nullopt);
        }
        if (!length && box) length = boxSide;
        if (!length) {
            problem =
                "declares no size (a width and a height, or a viewBox), so it does not "
                "decode into a picture";
            return false;
        }
        // Rounded up for the message only, so that a side of 8192.5 is reported as 8193 and not as
        // the very limit it exceeds. The checks use the exact length.
        const std::string value = std::to_string(static_cast<long long>(std::ceil(*length)));
        if (!(*length > 0.0f)) {
            problem = std::string("declares a ") + name + " of " + value +
                      " px, and a picture needs more than nothing";
            return false;
        }
        if (*length > kLargestSvgSide) {
            problem = std::string("declares a ") + name + " of " + value + " px, more than the " +
                      std::to_string(static_cast<int>(kLargestSvgSide)) +
                      " px a picture of the game may have";
            return false;
        }
        out = *length;
        return true;
    };
    // The width is judged first and a failure stops there, so problem speaks of one side. When
    // only the height fails, width has already been written.
    return side("width", box ? box->first : 0.0f, width) &&
           side("height", box ? box->second : 0.0f, height);
}

bool ReadSvgSize(std::string_view svg, int& width, int& height) {
    const auto root = RootAttributes(svg);
    if (!root) return false;
    const std::string_view attributes = *root;

    std::optional<float> w;
    std::optional<float> h;
    if (auto text = Attribute(attributes, "width")) w = ReadLength(*text);
    if (auto text = Attribute(attributes, "height")) h = ReadLength(*text);
    // ReadLength's empty result does not tell a missing attribute from one it cannot read, and
    // only a missing one may fall back to the view box.
    const bool hasWidth = Attribute(attributes, "width").has_value();
    const bool hasHeight = Attribute(attributes, "height").has_value();
    if ((hasWidth && !w) || (hasHeight && !h)) return false;
    if (!w || !h) {
        // Without a size of its own the picture is as large as its view box.
        const auto box = ViewBoxSize(attributes);
        // One side alone is not completed from the box: both attributes must be missing.
        if (!box || hasWidth || hasHeight) return false;
        w = box->first;
        h = box->second;
    }
    // The upper bound also keeps the rounded sides well within an int; 23.2 becomes 24.
    if (*w <= 0.0f || *h <= 0.0f || *w > 1e6f || *h > 1e6f) return false;
    width = static_cast<int>(std::ceil(*w));
    height = static_cast<int>(std::ceil(*h));
    return true;
}

}  // namespace hope
