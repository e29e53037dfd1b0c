#pragma once

#include <map>
#include <string>

namespace hope {

struct Content;

// Every picture and sound the game's scenes use, each with the first scene that uses it:
// those content names and those the scenes' own code names. Found by building every scene
// on a save of its own and looking at what its objects hold, so a picture a builder names
// is listed without a list to keep beside it.
struct SceneAssets {
    std::map<std::string, std::string> pictures;
    std::map<std::string, std::string> sounds;

    static SceneAssets Of(const Content& content);
};

}  // namespace hope
