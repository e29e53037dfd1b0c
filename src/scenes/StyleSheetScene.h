#pragma once

#include <memory>

namespace hope {

class Scene;
struct Content;
struct Services;

// "Style": one page of the game's look: palette, type sizes, icons, buttons, a panel and a
// card frame. For reviews and for anyone drawing new pictures.
std::unique_ptr<Scene> BuildStyleSheetScene(const Content& content, Services& services);

}  // namespace hope
