#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "frontend/sdl/PointerInput.h"
#include "platform/Geometry.h"

namespace hope {

class Scene;
class SceneObject;

// What the keyboard asks of the controls on screen.
enum class FocusKey {
    Next,      // Tab
    Previous,  // Shift+Tab
    Up,
    Down,
    Left,
    Right,
    Press,         // Enter
    FirstOption,   // 1
    SecondOption,  // 2
};

// The keyboard's way through a scene: one control at a time holds the focus, marked on
// screen by a ring, and Enter presses it exactly as a finger's tap at its centre would, so
// the keyboard reaches what the finger reaches and nothing more (a control under a panel
// is skipped, a resting one takes the press and answers nothing). Tab goes through the
// controls in reading order, the arrows to the nearest one that way. On a card (or before
// the ring is anywhere) the left and right arrows choose the option a swipe that way
// would; 1 and 2 press a card's first and second options wherever the focus is. On a slider left
// and right move its value a step. The ring shows from the first key on and goes when the pointer
// is used. When a panel opens over the control with the focus, the focus moves to the panel's first
// control, and comes back when the panel closes.
class KeyboardFocus {
  public:
    // True when the screen changed: the ring moved or came back, or something was pressed.
    bool Handle(Scene& scene, FocusKey key);
    // The pointer was used: the ring goes until the next key.
    void Hide() { shown_ = false; }

    // Where the ring is drawn, in logical units, while it shows.
    bool Ring(Scene& scene, Rect& bounds);
    // The name of the object holding the focus while the ring shows; empty otherwise.
    std::string Focused(Scene& scene);

  private:
    // Keeps the focus on a control that can be reached; ordered is every such control.
    void Settle(Scene& scene, const std::vector<PointerInput::Control>& ordered);
    void Take(SceneObject* object);

    std::uint64_t scene_ = 0;  // the serial of the scene the focus is in
    SceneObject* object_ = nullptr;
    std::string name_;  // of object_, for the control that takes its place when it goes
    // The control a panel came over while it held the focus.
    SceneObject* covered_ = nullptr;
    bool shown_ = false;
};

}  // namespace hope
