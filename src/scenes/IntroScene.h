#pragma once

#include <memory>

namespace hope {

class Scene;
struct Content;
struct Services;

// "Intro": the story before the first day, slide by slide, leading into the game.
std::unique_ptr<Scene> BuildIntroScene(const Content& content, Services& services);

}  // namespace hope
