#pragma once

namespace hope {

class SceneObject;
class PauseMenu;
struct ScreenLayout;

// The pause and its how-to-play page, built hidden, placed by content/ui/pause.yaml.
SceneObject& BuildPausePanel(SceneObject& canvas, PauseMenu& menu, const ScreenLayout& layout);

}  // namespace hope
