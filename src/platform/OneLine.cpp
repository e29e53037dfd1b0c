/*
 * Walks the text once, copying printable ASCII and escaping ASCII control characters. A byte of
 * 0x80 or more goes through Decode, whose result decides whether that byte is written as hex, the
 * whole character is escaped by its code, or the sequence is copied unchanged.
 */
#include "platform/OneLine.h"

#include <cstdint>

namespace hope {

namespace {

constexpr char kHex[] = "0123456789abcdef";

void Byte(std::string& out, unsigned char byte) {
    out += "\\x";
    out += kHex[byte >> 4];
    out += kHex[byte & 0xf];
}

// The length of the UTF-8 sequence at the start of text and the character it holds; 0
// when it is no whole, shortest form of a character.
std::size_t Decode(std::string_view text, std::uint32_t& code) {
    const auto lead = static_cast<unsigned char>(text[0]);
    std::size_t length = 0;
    std::uint32_t least = 0;
    // 0xc0 and 0xc1 could only begin overlong forms of ASCII, and 0x80 to 0xbf only continue a
    // sequence, so none of them may lead.
    if (lead >= 0xc2 && lead <= 0xdf) {
        length = 2;
        code = lead & 0x1f;
        least = 0x80;
    } else if (lead >= 0xe0 && lead <= 0xef) {
        length = 3;
        code = lead & 0x0f;
        least = 0x800;
    } else if (lead >= 0xf0 && lead <= 0xf4) {
        length = 4;
        code = lead & 0x07;
        least = 0x10000;
    } else {
        return 0;
    }
    if (text.size() < length) return 0;
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[i]);
        if ((next & 0xc0) != 0x80) return 0;
        // Each continuation byte adds six bits: e2 80 ae gives 0x2, then 0x80, then 0x202e.
        code = (code << 6) | (next & 0x3f);
    }
    // Refuses overlong forms such as e0 80 80, surrogates, and values past the end of Unicode.
    if (code < least || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff)) return 0;
    return length;
}

// Characters that end a line or turn the text after them around on a terminal.
bool Unsafe(std::uint32_t code) {
    return (code >= 0x80 && code <= 0x9f) || code == 0x061c || code == 0x200e || code == 0x200f ||
           (code >= 0x2028 && code <= 0x202e) || (code >= 0x2066 && code <= 0x2069);
}

}  // namespace

std::string EscapedForOneLine(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const char c = text[i];
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x80) {
            std::uint32_t code = 0;
            const std::size_t length = Decode(text.substr(i), code);
            if (length == 0) {
                // Only this one byte is consumed, so a valid character right after it is still
                // decoded.
                Byte(out, byte);
                ++i;
            } else if (Unsafe(code)) {
                out += "\\u";
                // Four digits are enough: the largest code Unsafe accepts is 0x2069.
                for (int shift = 12; shift >= 0; shift -= 4) out += kHex[(code >> shift) & 0xf];
                i += length;
            } else {
                out.append(text.substr(i, length));
                i += length;
            }
            continue;
        }
        if (c == '\n') {
            out += "\\n";
        } else if (c == '\t') {
            out += "\\t";
        } else if (c == '\r') {
            out += "\\r";
        } else if (byte < 0x20 || byte == 0x7f) {
            Byte(out, byte);
        } else {
            // A backslash passes unchanged too, so the result is for reading, not for decoding
            // back.
            out += c;
        }
        ++i;
    }
    return out;
}

}  // namespace hope
