#pragma once

#include <functional>

namespace hope {

class HowToPlay;
class SceneObject;
struct ScreenLayout;

// The pages of how to play inside a panel of the menu or the pause, placed by
// content/ui/howto.yaml: each a picture made of the game's own pieces (its icons, its bars
// as the game draws them) and a few lines. onClose hides the panel as its menu does.
HowToPlay& BuildHowToPlayPages(SceneObject& panel, const ScreenLayout& layout,
                               std::function<void()> onClose);

}  // namespace hope
