#pragma once

#include <string>

namespace hope {

class ChoiceMarks;
class PushButton;
class SceneObject;
class SettingsMenu;
struct ScreenLayout;

// The settings, built hidden over the canvas and placed by content/ui/settings.yaml; marks
// keeps the choices in use marked.
SceneObject& BuildSettingsPanel(SceneObject& canvas, SettingsMenu& menu, ChoiceMarks& marks,
                                const ScreenLayout& layout);

// A tick on a language's button, shown while that language is in use.
void MarkLanguage(ChoiceMarks& marks, PushButton& button, const std::string& language);

}  // namespace hope
