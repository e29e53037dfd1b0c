#pragma once

namespace hope {

class SceneObject;
class PauseMenu;
struct ScreenLayout;

// The pause and its how-to-play pages, built hidden, placed by content/ui/pause.yaml and
// the pages by content/ui/howto.yaml.
SceneObject& BuildPausePanel(SceneObject& canvas, PauseMenu& menu, const ScreenLayout& layout,
                             const ScreenLayout& pages);

}  // namespace hope
