#pragma once

#include <memory>

namespace hope {

class Scene;
struct Content;
struct Services;

// "Loading": the start-up scene.
std::unique_ptr<Scene> BuildLoadingScene(const Content& content, Services& services);

}  // namespace hope
