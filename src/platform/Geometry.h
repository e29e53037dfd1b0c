/*
 * Float value types for points and rectangles on the logical screen, compared exactly, member by
 * member.
 */
#pragma once

namespace hope {

// The logical screen is 1080 wide and 1920 tall, y pointing down.
inline constexpr float kLogicalWidth = 1080.0f;
inline constexpr float kLogicalHeight = 1920.0f;

struct Vec2 {
    float x = 0.0f;
    float y = 0.0f;

    friend bool operator==(const Vec2&, const Vec2&) = default;
    Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    Vec2 operator*(float s) const { return {x * s, y * s}; }
};

struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float w = 0.0f;
    float h = 0.0f;

    friend bool operator==(const Rect&, const Rect&) = default;
    Vec2 Centre() const { return {x + w * 0.5f, y + h * 0.5f}; }
    // The right and bottom edges lie outside, so of two rectangles meeting at x = 100 only the
    // right one contains that x.
    bool Contains(Vec2 p) const { return p.x >= x && p.x < x + w && p.y >= y && p.y < y + h; }
};

}  // namespace hope
