#pragma once

#include <string>
#include <string_view>

namespace hope {

// The size an SVG is drawn at by itself, read from its root element without drawing it:
// the width and height attributes, else the viewBox, rounded up as the rasterizer rounds
// them. False for anything this cannot be sure of (other units, percentages, no size at
// all); the caller then asks the rasterizer.
bool ReadSvgSize(std::string_view svg, int& width, int& height);

// The largest side, in pixels, a picture of the game may declare. The game draws an SVG at
// the size of its place on screen, whatever it declares; none needs more than this, and
// drawing a larger one whole takes gigabytes.
constexpr float kLargestSvgSide = 8192.0f;

// The size the root element declares, in pixels, in any unit the rasterizer knows (px, in,
// cm, mm, pt, pc, a percentage of the view box). False, with why in problem, for a picture
// that declares no size, a side of 0 or less (the rasterizer refuses those, and leaks what
// it read), or a side beyond kLargestSvgSide.
bool DeclaredSvgSize(std::string_view svg, float& width, float& height, std::string& problem);

}  // namespace hope
