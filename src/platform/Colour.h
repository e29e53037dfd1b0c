#pragma once

namespace hope {

// Red, green, blue and alpha, each 0..1.
struct Colour {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    friend bool operator==(const Colour&, const Colour&) = default;

    static constexpr Colour White() { return {1, 1, 1, 1}; }
    static constexpr Colour Black() { return {0, 0, 0, 1}; }
    static constexpr Colour Red() { return {1, 0, 0, 1}; }
    static constexpr Colour Green() { return {0, 1, 0, 1}; }
    static constexpr Colour Clear() { return {0, 0, 0, 0}; }

    // "#rrggbb" or "#rrggbbaa"; false when the text is not such a colour.
    static bool FromHex(const char* text, Colour& out);

    // At t = 1 exactly the target: a + (b - a) need not come out as b in floating point.
    Colour Lerp(const Colour& to, float t) const {
        if (t >= 1.0f) return to;
        return {r + (to.r - r) * t, g + (to.g - g) * t, b + (to.b - b) * t, a + (to.a - a) * t};
    }
};

}  // namespace hope
