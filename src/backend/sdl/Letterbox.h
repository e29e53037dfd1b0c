#pragma once

#include "platform/Geometry.h"

namespace hope {

// Where the portrait logical screen sits in a window of any shape: as large as fits, kept
// in proportion and centred, with black bars on the two other sides. Pixels are what the
// renderer draws; window points are what mouse events report. They differ on high-DPI
// screens, where one window point covers several pixels.
class Letterbox {
  public:
    Letterbox(int pixelWidth, int pixelHeight, int windowWidth, int windowHeight);
    Letterbox(int pixelWidth, int pixelHeight)
        : Letterbox(pixelWidth, pixelHeight, pixelWidth, pixelHeight) {}

    // Pixels per logical unit.
    float Scale() const { return scale_; }
    // The logical screen's place in pixels.
    const Rect& Viewport() const { return viewport_; }

    Vec2 ToPixels(Vec2 logical) const;
    Vec2 WindowToLogical(Vec2 window) const;
    // A touch reports where it is as a fraction of the window's width and height.
    Vec2 TouchToLogical(Vec2 normalised) const;

  private:
    float scale_ = 1.0f;
    Rect viewport_;
    float pixelsPerPointX_ = 1.0f;
    float pixelsPerPointY_ = 1.0f;
    float windowWidth_ = 0.0f;
    float windowHeight_ = 0.0f;
};

}  // namespace hope
