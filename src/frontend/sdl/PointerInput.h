#pragma once

#include <string>
#include <vector>

#include "platform/Geometry.h"

namespace hope {

class CardSwipe;
class PushButton;
class Scene;
class SceneObject;
class ValueSlider;

// What one pointer does to a scene: the mouse, or the first finger down. Points are
// logical. A press lands on whatever is topmost under it (drawn last, tested against its
// drawn rectangle with any turn left out): a clickable button, which shows pressed and
// clicks when the pointer is released over it again; an interactable slider, which follows
// the pointer until release; or an interface picture, which takes the press and does
// nothing, unless it sits on a button. Texts and pictures of the world let it through. A
// button that is resting after coming into view takes a press as a picture does: a press
// begun then is no tap, however long it is held.
//
// A press on a card that may be swiped (on its picture, or on one of its option buttons)
// becomes a drag of the card once the pointer has gone kSlop sideways; from then on the
// button held lets go unclicked, and the release goes to the card, which chooses or springs
// back. Only a card nothing covers is dragged: its centre must be its own, too.
class PointerInput {
  public:
    void Press(Scene& scene, Vec2 point);
    void Move(Scene& scene, Vec2 point);
    void Release(Scene& scene, Vec2 point);
    // Forgets a press without clicking: the pointer left the window, the scene went away.
    // The scene, when given, is the one pressed in, so the button stops showing pressed.
    void Cancel(Scene* scene);

    bool Holding() const { return button_ != nullptr || slider_ != nullptr || swipe_ != nullptr; }

    // How far sideways a press goes before it drags the card: a finger's wobble in a tap
    // stays under it (about 9 CSS px on a phone).
    static constexpr float kSlop = 24.0f;

    // A finger's tap on the object: a press and a release at the centre of its drawn
    // rectangle, through the same hit test as the pointer's. False, with why (an object
    // not drawn, one covered by another, named), when that would not reach its button. A
    // resting button is reached and answers nothing.
    static bool Tap(Scene& scene, SceneObject& object, std::string& why);
    // Where a finger goes down to drag the object: the centre of its drawn rectangle. False,
    // with why, when it is not drawn or something else takes a press there.
    static bool DragStart(Scene& scene, SceneObject& object, Vec2& point, std::string& why);
    // Whether that tap would reach the object's button, pressing nothing: true with the
    // rectangle it is drawn in, else false and why.
    static bool Reaches(Scene& scene, SceneObject& object, Rect& bounds, std::string& why);

    // A control a finger could work now: a button that would answer a tap at its centre (or
    // rests there), or a slider that a press at its centre would move.
    struct Control {
        SceneObject* object = nullptr;
        PushButton* button = nullptr;
        ValueSlider* slider = nullptr;
        Rect bounds;  // as drawn
    };
    // Every such control of the scene, in drawing order.
    static std::vector<Control> Reachable(Scene& scene);

  private:
    struct Target {
        PushButton* button = nullptr;
        ValueSlider* slider = nullptr;
        Rect bounds;
        SceneObject* taker = nullptr;  // the object that took the press
    };
    // The topmost control under the point that takes a press.
    static Target TopmostAt(Scene& scene, Vec2 point);
    // The slider held, if it is still in the scene and may still be dragged.
    bool LocateSlider(Scene& scene, Rect& bounds) const;
    // The button held, if it is still in the scene.
    bool ButtonStillThere(Scene& scene) const;
    void Drag(Vec2 point, const Rect& bounds);
    // The swipeable card the press landed in, if one is there and may be dragged now.
    static CardSwipe* SwipeableAt(Scene& scene, const Target& target);
    // Whether the card's centre takes a press for the card, nothing drawn over it there.
    static bool Uncovered(Scene& scene, const CardSwipe& card);
    // The card held, if it is still in the scene.
    bool SwipeStillThere(Scene& scene) const;
    void ForgetSwipe();

    PushButton* button_ = nullptr;
    ValueSlider* slider_ = nullptr;
    // Where the held control was: an object destroyed under a held pointer may leave its
    // address to a new one, which must not take the click.
    std::string path_;
    // The card under the press, and whether it is being dragged yet.
    CardSwipe* swipe_ = nullptr;
    std::string swipePath_;
    Vec2 from_;
    bool swiping_ = false;
};

}  // namespace hope
