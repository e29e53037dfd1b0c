/*
 * Parses hexadecimal colour text two digits at a time, and writes the caller's colour only once
 * the whole text has passed.
 */
#include "platform/Colour.h"

#include <cstring>

namespace hope {

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

bool Colour::FromHex(const char* text, Colour& out) {
    if (text == nullptr || text[0] != '#') return false;
    const std::size_t length = std::strlen(text + 1);
    if (length != 6 && length != 8) return false;
    // Six digits fill three channels, so alpha stays 1.
    float channels[4] = {1, 1, 1, 1};
    for (std::size_t i = 0; i < length / 2; ++i) {
        const int high = HexDigit(text[1 + i * 2]);
        const int low = HexDigit(text[2 + i * 2]);
        if (high < 0 || low < 0) return false;
        // "80" gives 8 * 16 + 0 = 128, about 0.502.
        channels[i] = static_cast<float>(high * 16 + low) / 255.0f;
    }
    out = {channels[0], channels[1], channels[2], channels[3]};
    return true;
}

}  // namespace hope
