#pragma once

#include <string>

namespace hope {

class SceneLoader;
struct Content;

// The scene the game opens with.
inline constexpr const char* kStartScene = "Loading";

// Registers every scene of the game by name. The content must outlive the loader.
void RegisterScenes(SceneLoader& loader, const Content& content);

}  // namespace hope
