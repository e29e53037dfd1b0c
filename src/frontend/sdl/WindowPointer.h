#pragma once

#include <SDL2/SDL.h>

#include <cstdint>

#include "frontend/sdl/KeyboardFocus.h"
#include "frontend/sdl/Letterbox.h"
#include "frontend/sdl/PointerInput.h"

namespace hope {

class Keyboard;
class Scene;

// A key press of the window, turned into the game's key: Escape (a phone's back button too)
// and, only with testKeys, the keys of testing, Space, Q and W, which hand out stocks and
// people: a player's thumb on the space bar must not. True when it was one of those;
// repeats of a key held down are not.
bool PressGameKey(const SDL_KeyboardEvent& event, Keyboard& keys, bool testKeys);

// A key that works the controls on screen: Tab (with Shift, back), the arrows, Enter, 1 and
// 2. A held arrow or Tab goes on moving; a held Enter, 1 or 2 presses once. Alt+Enter is
// the window's own, not a press.
bool FocusKeyOf(const SDL_KeyboardEvent& event, FocusKey& key);

// F11, or Alt+Enter: the window fills the screen, or comes back from it.
bool IsFullscreenToggle(const SDL_KeyboardEvent& event);

// The window's one pointer, the mouse or the first finger down, turned from SDL's events
// into presses, drags and releases of the scene on show. SDL also turns touches into mouse
// events of its own, which would press everything twice: those are left out. A press
// belongs to the scene it began in; when that scene goes, the press goes with it.
class WindowPointer {
  public:
    // A mouse or finger event for the scene on show, placed through the letterbox; true
    // when the screen may have changed. False for any other event, and for a press or a
    // release that is not the pointer's.
    bool Handle(const SDL_Event& event, const Letterbox& box, Scene* scene);
    // Lets go of a press without a click: the window went to the background or was hidden.
    void Cancel(Scene* scene);
    // Lets go of a press begun in a scene that has since gone or started again.
    void ForgetIfGone(const Scene* scene);
    bool Down() const { return mouseDown_ || fingerDown_; }

  private:
    void Press(Scene* scene, Vec2 logical);
    void Move(Scene* scene, Vec2 logical);
    void Release(Scene* scene, Vec2 logical);

    PointerInput pointer_;
    // The scene a press began in, and how old it was.
    const Scene* pressScene_ = nullptr;
    double pressSceneTime_ = 0.0;
    bool mouseDown_ = false;
    bool fingerDown_ = false;
    std::int64_t finger_ = 0;
};

}  // namespace hope
