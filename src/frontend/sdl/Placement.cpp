/*
 * Folds nested scale and rotation into one transform per object, parent to child, and maps world
 * points and rectangles through it.
 */
#include "frontend/sdl/Placement.h"

#include <cmath>
#include <numbers>

namespace hope {

Placement Placement::Child(const Rect& worldRect, float scale, float rotation) const {
    Placement child;
    const Vec2 centre = worldRect.Centre();
    child.scale_ = scale_ * scale;
    child.rotation_ = rotation_ + rotation;
    const float radians = child.rotation_ * std::numbers::pi_v<float> / 180.0f;
    child.cos_ = std::cos(radians);
    child.sin_ = std::sin(radians);
    child.pivot_ = centre;
    // Goes through this placement, not the child's, so the parent moves the centre: unturned, with
    // scale 2 and pivot and target both (10, 0), a centre at (15, 0) lands at (20, 0).
    child.target_ = Apply(centre);
    return child;
}

Vec2 Placement::Apply(Vec2 world) const {
    // y points down, so this turn is clockwise on screen for a positive angle.
    const Vec2 d = world - pivot_;
    return {target_.x + scale_ * (d.x * cos_ - d.y * sin_),
            target_.y + scale_ * (d.x * sin_ + d.y * cos_)};
}

Rect Placement::Bounds(const Rect& worldRect) const {
    const Vec2 centre = Apply(worldRect.Centre());
    const float w = std::fabs(worldRect.w * scale_);
    const float h = std::fabs(worldRect.h * scale_);
    return {centre.x - w * 0.5f, centre.y - h * 0.5f, w, h};
}

}  // namespace hope
