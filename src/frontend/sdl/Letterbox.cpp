/*
 * Fits a fixed-size logical picture, centred and undistorted, into the part of a window its safe
 * insets leave, and maps points between the two. The constructor derives scale and offsets in
 * pixels, and the conversions reuse them. Touches become window points first, then logical units.
 */
#include "frontend/sdl/Letterbox.h"

#include <algorithm>

namespace hope {

Letterbox::Letterbox(int pixelWidth, int pixelHeight, int windowWidth, int windowHeight,
                     SafeInsets safe) {
    // At least 1 each, so a zero-sized window cannot cause division by zero.
    const float pw = static_cast<float>(std::max(pixelWidth, 1));
    const float ph = static_cast<float>(std::max(pixelHeight, 1));
    windowWidth_ = static_cast<float>(std::max(windowWidth, 1));
    windowHeight_ = static_cast<float>(std::max(windowHeight, 1));
    // 1600 pixels across 800 points gives 2; insets arrive in points and need this too.
    pixelsPerPointX_ = pw / windowWidth_;
    pixelsPerPointY_ = ph / windowHeight_;
    // Insets that would leave nothing are a page's mistake: the whole window is used then.
    float left = std::max(safe.left, 0.0f) * pixelsPerPointX_;
    float right = std::max(safe.right, 0.0f) * pixelsPerPointX_;
    float top = std::max(safe.top, 0.0f) * pixelsPerPointY_;
    float bottom = std::max(safe.bottom, 0.0f) * pixelsPerPointY_;
    // Both go together, keeping the remaining width, and so the scale later divided by, above
    // zero.
    if (left + right >= pw) left = right = 0.0f;
    if (top + bottom >= ph) top = bottom = 0.0f;
    const float aw = pw - left - right;
    const float ah = ph - top - bottom;
    scale_ = std::min(aw / kLogicalWidth, ah / kLogicalHeight);
    const float w = kLogicalWidth * scale_;
    const float h = kLogicalHeight * scale_;
    viewport_ = {left + (aw - w) * 0.5f, top + (ah - h) * 0.5f, w, h};
    // Full window height, insets included, but only the picture's width.
    visibleViewport_ = {viewport_.x, 0.0f, w, ph};
    roomAbove_ = (viewport_.y - top) / scale_;
    roomBelow_ = (top + ah - viewport_.y - h) / scale_;
}

Rect Letterbox::Visible() const {
    // Negative when space lies above: an offset of 100 pixels at scale 2 gives -50.
    const float top = -viewport_.y / scale_;
    return {0.0f, top, kLogicalWidth, visibleViewport_.h / scale_};
}

Vec2 Letterbox::ToPixels(Vec2 logical) const {
    return {viewport_.x + logical.x * scale_, viewport_.y + logical.y * scale_};
}

Vec2 Letterbox::WindowToLogical(Vec2 window) const {
    const float px = window.x * pixelsPerPointX_;
    const float py = window.y * pixelsPerPointY_;
    return {(px - viewport_.x) / scale_, (py - viewport_.y) / scale_};
}

Vec2 Letterbox::TouchToLogical(Vec2 normalised) const {
    return WindowToLogical({normalised.x * windowWidth_, normalised.y * windowHeight_});
}

}  // namespace hope
