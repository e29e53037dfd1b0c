#pragma once

namespace hope {

class Scene;
struct ScreenLayout;

// The screen that asks for the phone to be held upright, built hidden over everything else
// of a scene, placed by content/ui/settings.yaml.
void BuildTurnPhonePanel(Scene& scene, const ScreenLayout& layout);

// Shows that screen while the window (in points, CSS px on a page) is wider than tall and
// so low that the portrait game would be drawn too small to read or tap, as on a phone held
// on its side; hides it otherwise.
void ApplyWindowShape(Scene& scene, float width, float height);

}  // namespace hope
