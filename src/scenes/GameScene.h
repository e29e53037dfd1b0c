#pragma once

#include <memory>

namespace hope {

class Scene;
struct Content;
struct Services;

// "Game": the settlement, its displays, the card deck and the panels around it.
std::unique_ptr<Scene> BuildGameScene(const Content& content, Services& services);

}  // namespace hope
