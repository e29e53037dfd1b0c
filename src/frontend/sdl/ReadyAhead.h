#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/SoundClip.h"

namespace hope {

class Engine;
class Letterbox;
class SceneRenderer;

// What the next scene or panel will draw, made while the player looks at a still screen.
// On the main menu (or the slideshow that opens a first game): a new game's first frame and
// the music it starts with, so that New game opens on pictures already drawn and a piece
// already decoded, rather than on a pause while every card, panel and house is rasterized
// and the music decoded at once. The game's scene is built once aside, on a store of its
// own, only to be looked at. In the game: the conversation's slip and its buttons, before
// an episode shows them. Each quiet step makes one loop, and once they are made one picture.
class ReadyAhead {
  public:
    // A step that has taken no more than this leaves time to make one thing ahead. Half a
    // frame: a picture made then keeps the frame well short of the pause it spares the
    // scene that needs it.
    static constexpr double kQuietMs = 8.0;

    // Called after a step's drawing. quiet: the step left time to spare. True when it made
    // something or planned some, and more may follow: the loop should come back soon.
    bool Step(Engine& engine, SceneRenderer& renderer, const Letterbox& box, bool quiet);

    // Whether the scene is one that leads to a new game: the main menu, and the first
    // game's slideshow after it.
    static bool LeadsToAGame(const std::string& scene);
    static constexpr const char* kPlannedScene = "Game";

    // The panel of the game's scene planned for while hidden: the conversation.
    static constexpr const char* kHiddenPanel = "DialoguePanel";

  private:
    void PlanNewGame(Engine& engine, SceneRenderer& renderer, const Letterbox& box);

    // Once for each scene shown (counted by the engine) and each size it is drawn at.
    std::uint64_t plannedFor_ = ~std::uint64_t{0};
    float plannedScale_ = 0.0f;
    std::vector<SoundClip> sounds_;  // the loops it starts with, still to be made ready
};

}  // namespace hope
