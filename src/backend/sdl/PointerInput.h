#pragma once

#include <string>

#include "platform/Geometry.h"

namespace hope {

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
class PointerInput {
  public:
    void Press(Scene& scene, Vec2 point);
    void Move(Scene& scene, Vec2 point);
    void Release(Scene& scene, Vec2 point);
    // Forgets a press without clicking: the pointer left the window, the scene went away.
    // The scene, when given, is the one pressed in, so the button stops showing pressed.
    void Cancel(Scene* scene);

    bool Holding() const { return button_ != nullptr || slider_ != nullptr; }

    // A finger's tap on the object: a press and a release at the centre of its drawn
    // rectangle, through the same hit test as the pointer's. False, with why (an object
    // not drawn, one covered by another, named), when that would not reach its button. A
    // resting button is reached and answers nothing.
    static bool Tap(Scene& scene, SceneObject& object, std::string& why);
    // Whether that tap would reach the object's button, pressing nothing: true with the
    // rectangle it is drawn in, else false and why.
    static bool Reaches(Scene& scene, SceneObject& object, Rect& bounds, std::string& why);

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

    PushButton* button_ = nullptr;
    ValueSlider* slider_ = nullptr;
    // Where the held control was: an object destroyed under a held pointer may leave its
    // address to a new one, which must not take the click.
    std::string path_;
};

}  // namespace hope
