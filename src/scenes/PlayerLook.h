#pragma once

namespace hope {

class Scene;

// The player's text size and calm motion, read from the settings and put on a scene: every
// scene as it is built, and the scene on show when the player changes them.
void ApplyPlayerLook(Scene& scene);

}  // namespace hope
