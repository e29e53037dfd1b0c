#pragma once

namespace hope {

class ChoiceMarks;
class SceneObject;
class PauseMenu;
class SettingsMenu;
struct ScreenLayout;

// The pause and its how-to-play pages, built hidden, placed by content/ui/pause.yaml and
// the pages by content/ui/howto.yaml; its button to the settings opens settings, and marks
// keeps the language in use marked.
SceneObject& BuildPausePanel(SceneObject& canvas, PauseMenu& menu, SettingsMenu& settings,
                             ChoiceMarks& marks, const ScreenLayout& layout,
                             const ScreenLayout& pages);

}  // namespace hope
