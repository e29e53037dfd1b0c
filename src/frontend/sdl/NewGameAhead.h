#pragma once

#include <string>
#include <vector>

#include "platform/SoundClip.h"

namespace hope {

class Engine;
class Letterbox;
class SceneRenderer;

// A new game's first frame and the music it starts with, made while the player looks at
// the main menu (or the slideshow that opens a first game), so that New game opens on
// pictures already drawn and a piece already decoded, rather than on a pause while every
// card, panel and house is rasterized and the music decoded at once. The game's scene is
// built once aside, on a store of its own, only to be looked at; then each quiet step
// makes one of its pictures, and after them its loops.
class NewGameAhead {
  public:
    // Called after a step's drawing. quiet: the step left time to spare. True when it made
    // something or planned some, and more may follow: the loop should come back soon.
    bool Step(Engine& engine, SceneRenderer& renderer, const Letterbox& box, bool quiet);

    // Whether the scene is one that leads to a new game: the main menu, and the first
    // game's slideshow after it.
    static bool LeadsToAGame(const std::string& scene);
    static constexpr const char* kPlannedScene = "Game";

  private:
    // The size the plan was made for: planned once a visit to the menu, and again at another.
    float plannedScale_ = 0.0f;
    bool planned_ = false;
    std::vector<SoundClip> sounds_;  // the loops it starts with, still to be made ready
};

}  // namespace hope
