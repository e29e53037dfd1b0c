#pragma once

#include "platform/Geometry.h"

namespace hope {

class SceneObject;

// Where a point of the laid-out scene lands on the logical screen once every ancestor's
// scale and rotation have been applied about that ancestor's centre. Scaling and turning
// about a centre compose into one scale, one turn and one shift, so this is all a drawn
// object needs: the drawing and the pointer's hit test both use it, and so agree.
class Placement {
  public:
    Placement() = default;

    // The placement of an object whose laid-out world rectangle is given (the parent's
    // placement is this one). Its own scale and rotation act about its centre.
    Placement Child(const Rect& worldRect, float scale, float rotation) const;

    Vec2 Apply(Vec2 world) const;
    float Scale() const { return scale_; }
    // Degrees, clockwise.
    float Rotation() const { return rotation_; }

    // The rectangle as drawn, turning left out: centred where its centre lands, grown by
    // the scale. Taps are tested against it.
    Rect Bounds(const Rect& worldRect) const;

  private:
    float scale_ = 1.0f;
    float rotation_ = 0.0f;
    float cos_ = 1.0f;
    float sin_ = 0.0f;
    Vec2 pivot_;
    Vec2 target_;
};

}  // namespace hope
