#pragma once

#include <string_view>

namespace hope {

// The size an SVG is drawn at by itself, read from its root element without drawing it:
// the width and height attributes, else the viewBox, rounded up as the rasterizer rounds
// them. False for anything this cannot be sure of (other units, percentages, no size at
// all); the caller then asks the rasterizer.
bool ReadSvgSize(std::string_view svg, int& width, int& height);

}  // namespace hope
