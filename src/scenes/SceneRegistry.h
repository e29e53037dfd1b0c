#pragma once

#include <string>

namespace hope {

class SceneLoader;
struct Content;

// The scene the game opens with: the start-up scene, which hands over to the main menu.
inline constexpr const char* kStartScene = "Loading";

// Registers every scene of the game by name. The content must outlive the loader.
void RegisterScenes(SceneLoader& loader, const Content& content);

}  // namespace hope
