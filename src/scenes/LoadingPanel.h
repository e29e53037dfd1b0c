#pragma once

#include <string>

namespace hope {

class SceneObject;

// The loading panel every scene shows while the next one loads: the night, a lantern and
// the word "Loading" in the current language. Hidden when built.
SceneObject& BuildLoadingPanel(SceneObject& parent, const std::string& name);

}  // namespace hope
