#pragma once

namespace hope {

class SceneObject;
class PauseMenu;

// The menu button of the game screen and the pause it opens, built hidden.
SceneObject& BuildPausePanel(SceneObject& canvas, SceneObject& hud, PauseMenu& menu);

}  // namespace hope
