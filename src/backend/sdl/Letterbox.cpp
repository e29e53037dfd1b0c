/*
 * Works out once, at construction, how the logical screen fits the window, then converts points
 * between logical units, pixels and window points from those stored factors.
 */
#include "backend/sdl/Letterbox.h"

#include <algorithm>

namespace hope {

Letterbox::Letterbox(int pixelWidth, int pixelHeight, int windowWidth, int windowHeight) {
    // Sizes below 1 count as 1, so a window of no size never makes a divisor zero.
    const float pw = static_cast<float>(std::max(pixelWidth, 1));
    const float ph = static_cast<float>(std::max(pixelHeight, 1));
    windowWidth_ = static_cast<float>(std::max(windowWidth, 1));
    windowHeight_ = static_cast<float>(std::max(windowHeight, 1));
    pixelsPerPointX_ = pw / windowWidth_;
    pixelsPerPointY_ = ph / windowHeight_;
    scale_ = std::min(pw / kLogicalWidth, ph / kLogicalHeight);
    const float w = kLogicalWidth * scale_;
    const float h = kLogicalHeight * scale_;
    viewport_ = {(pw - w) * 0.5f, (ph - h) * 0.5f, w, h};
}

Vec2 Letterbox::ToPixels(Vec2 logical) const {
    return {viewport_.x + logical.x * scale_, viewport_.y + logical.y * scale_};
}

// A point on a bar is not clamped: left of the viewport, x comes out negative.
Vec2 Letterbox::WindowToLogical(Vec2 window) const {
    const float px = window.x * pixelsPerPointX_;
    const float py = window.y * pixelsPerPointY_;
    return {(px - viewport_.x) / scale_, (py - viewport_.y) / scale_};
}

Vec2 Letterbox::TouchToLogical(Vec2 normalised) const {
    return WindowToLogical({normalised.x * windowWidth_, normalised.y * windowHeight_});
}

}  // namespace hope
