#pragma once

#include "platform/Geometry.h"

namespace hope {

// What a phone's notch, rounded corners and gesture bar take from each side of the window,
// in window points.
struct SafeInsets {
    float top = 0.0f;
    float right = 0.0f;
    float bottom = 0.0f;
    float left = 0.0f;
};

// Where the portrait logical screen sits in a window of any shape: as large as fits inside
// the safe insets, kept in proportion and centred. A window wider than the screen has black
// bars at its sides; on one taller, the bands above and below still show the scene, so a
// tall phone is filled while the interface stays on the logical screen. Pixels are what the
// renderer draws; window points are what mouse events report. They differ on high-DPI
// screens, where one window point covers several pixels.
class Letterbox {
  public:
    Letterbox(int pixelWidth, int pixelHeight, int windowWidth, int windowHeight,
              SafeInsets safe = {});
    Letterbox(int pixelWidth, int pixelHeight)
        : Letterbox(pixelWidth, pixelHeight, pixelWidth, pixelHeight) {}

    // Pixels per logical unit.
    float Scale() const { return scale_; }
    // The logical screen's place in pixels.
    const Rect& Viewport() const { return viewport_; }
    // Where anything is drawn, in pixels: the logical screen's columns, top to bottom.
    const Rect& VisibleViewport() const { return visibleViewport_; }
    // The same in logical units: beyond 0..kLogicalHeight on a window taller than 9:16.
    Rect Visible() const;

    // The room the safe area leaves above and below the logical screen, in logical units:
    // where the objects anchored to its top and bottom move on a tall screen.
    float RoomAbove() const { return roomAbove_; }
    float RoomBelow() const { return roomBelow_; }
    // The window is wider than tall: a phone held on its side.
    bool Wide() const { return windowWidth_ > windowHeight_; }
    float WindowWidth() const { return windowWidth_; }
    float WindowHeight() const { return windowHeight_; }

    Vec2 ToPixels(Vec2 logical) const;
    Vec2 WindowToLogical(Vec2 window) const;
    // A touch reports where it is as a fraction of the window's width and height.
    Vec2 TouchToLogical(Vec2 normalised) const;

  private:
    float scale_ = 1.0f;
    Rect viewport_;
    Rect visibleViewport_;
    float pixelsPerPointX_ = 1.0f;
    float pixelsPerPointY_ = 1.0f;
    float windowWidth_ = 0.0f;
    float windowHeight_ = 0.0f;
    float roomAbove_ = 0.0f;
    float roomBelow_ = 0.0f;
};

}  // namespace hope
