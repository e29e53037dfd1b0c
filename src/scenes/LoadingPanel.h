#pragma once

#include <string>

namespace hope {

class SceneObject;
struct ScreenLayout;

// The loading panel every scene shows while the next one loads: the night, a lantern and
// the word "Loading" in the current language. Hidden when built; placed by
// content/ui/loading.yaml, under the name the scene gives it.
SceneObject& BuildLoadingPanel(SceneObject& parent, const std::string& name,
                               const ScreenLayout& layout);

}  // namespace hope
