#pragma once

namespace hope {

class Engine;
class Letterbox;
class SceneRenderer;

// The pictures of a new game's first frame, made while the player looks at the main menu,
// so that New game opens on pictures already drawn rather than on a pause while every
// card, panel and house is rasterized at once. The game's scene is built once aside, on a
// store of its own, only to be looked at; then each quiet step makes one of its pictures.
class PicturesAhead {
  public:
    // Called after a step's drawing. quiet: the step left time to spare. True when it made
    // a picture or planned some, and more may follow: the loop should come back soon.
    bool Step(Engine& engine, SceneRenderer& renderer, const Letterbox& box, bool quiet);

    // The scene looked at to plan a new game, the one the main menu leads to.
    static constexpr const char* kFromScene = "MainMenu";
    static constexpr const char* kPlannedScene = "Game";

  private:
    // The size the plan was made for: planned once a visit to the menu, and again at another.
    float plannedScale_ = 0.0f;
    bool planned_ = false;
};

}  // namespace hope
