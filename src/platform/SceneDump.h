#pragma once

#include <nlohmann/json.hpp>

namespace hope {

class Scene;

// The scene as JSON, for scripts, tests and reviews: for every object in scene order its
// path, name, tag, own active flag, whether it is active in the hierarchy, and the state
// of its controls.
nlohmann::json DumpScene(const Scene& scene);

}  // namespace hope
