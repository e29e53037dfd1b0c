#pragma once

#include <string>

namespace hope {

class SceneLoader;
struct Content;

// The scene the game opens with. The start-up scene hands over to the main menu; until
// the menu is built the game opens straight into the settlement.
inline constexpr const char* kStartScene = "Game";

// Registers every scene of the game by name. The content must outlive the loader.
void RegisterScenes(SceneLoader& loader, const Content& content);

}  // namespace hope
