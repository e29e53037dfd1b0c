#pragma once

namespace hope {

class Letterbox;
class Scene;

// What the window's shape asks of the scene before it is drawn or tapped: a tall screen's
// room for the objects anchored to its ends, and on a screen wider than tall the request
// to turn the phone upright.
void ApplyScreenShape(Scene& scene, const Letterbox& box);

}  // namespace hope
