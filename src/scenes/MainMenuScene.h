#pragma once

#include <memory>

namespace hope {

class Scene;
struct Content;
struct Services;

// "MainMenu": continue, new game with its confirmation, how to play, delete data, quit,
// the language, and the studio's pages.
std::unique_ptr<Scene> BuildMainMenuScene(const Content& content, Services& services);

}  // namespace hope
