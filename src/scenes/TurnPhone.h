#pragma once

namespace hope {

class Scene;
struct ScreenLayout;

// The screen that asks for the phone to be held upright, built hidden over everything else
// of a scene, placed by content/ui/settings.yaml.
void BuildTurnPhonePanel(Scene& scene, const ScreenLayout& layout);

// Shows that screen while the window is wider than tall (in any one unit for both), where
// the portrait game would be drawn too small to read or tap, and hides it otherwise.
void ApplyWindowShape(Scene& scene, float width, float height);

}  // namespace hope
