/*
 * Finds what lies under a pointer and turns presses, moves and releases into button clicks and
 * slider values. Hit testing walks the scene in drawing order with positions and alpha carried
 * down, and the last match wins. Press remembers one control and its path; Move and Release look
 * it up in the scene again before touching it, since it may have been destroyed meanwhile. Cancel
 * is the common way out and clears that state. Tap and Reaches use the same hit test for an object
 * given directly.
 */
#include "backend/sdl/PointerInput.h"

#include <algorithm>
#include <functional>

#include "backend/sdl/Placement.h"
#include "platform/ImageView.h"
#include "platform/PushButton.h"
#include "platform/Scene.h"
#include "platform/ValueSlider.h"

namespace hope {

namespace {

using PlacedVisit = std::function<void(SceneObject&, const Placement&, const Rect& world)>;

// The objects drawn, in drawing order, each with its world rectangle and placement: those
// active in the hierarchy and not faded out entirely. What cannot be seen cannot be tapped.
void VisitPlaced(SceneObject& object, const Placement& parent, Vec2 parentOrigin, float alpha,
                 const PlacedVisit& visit) {
    if (!object.ActiveSelf()) return;
    alpha *= object.Alpha();
    if (alpha <= 0.0f) return;
    const Rect& local = object.LocalRect();
    const Rect world{parentOrigin.x + local.x, parentOrigin.y + local.y, local.w, local.h};
    const Placement placement = parent.Child(world, object.Scale(), object.Rotation());
    visit(object, placement, world);
    for (const auto& child : object.Children()) {
        VisitPlaced(*child, placement, {world.x, world.y}, alpha, visit);
    }
}

void VisitPlaced(Scene& scene, const PlacedVisit& visit) {
    VisitPlaced(scene.Root(), Placement{}, {0.0f, 0.0f}, 1.0f, visit);
}

bool Draggable(const ValueSlider& slider) {
    return slider.Interactable() && slider.IsActiveAndEnabled();
}

}  // namespace

// Each match overwrites the one before. As parents are visited before their children and siblings
// in order, what remains is the one drawn last.
PointerInput::Target PointerInput::TopmostAt(Scene& scene, Vec2 point) {
    Target found;
    VisitPlaced(scene, [&](SceneObject& object, const Placement& placement, const Rect& world) {
        const Rect bounds = placement.Bounds(world);
        if (!bounds.Contains(point)) return;
        auto* button = object.GetComponent<PushButton>();
        auto* slider = object.GetComponent<ValueSlider>();
        if (button != nullptr && button->Clickable()) {
            found = {button, nullptr, bounds, &object};
        } else if (slider != nullptr && Draggable(*slider)) {
            found = {nullptr, slider, bounds, &object};
        } else if (button != nullptr || object.GetComponent<ImageView>() != nullptr) {
            // An interface picture takes the tap: a panel over the card keeps the card's
            // options from being pressed through it. A picture on a button (an icon) still
            // presses that button.
            found = {nullptr, nullptr, bounds, &object};
            // The nearest ancestor with a button decides. If that one is not clickable the search
            // stops, and the picture keeps the press rather than handing it to a button further
            // out.
            for (SceneObject* up = object.Parent(); up != nullptr; up = up->Parent()) {
                auto* holder = up->GetComponent<PushButton>();
                if (holder == nullptr) continue;
                if (holder->Clickable()) found = {holder, nullptr, bounds, up};
                break;
            }
        }
    });
    return found;
}

bool PointerInput::Reaches(Scene& scene, SceneObject& object, Rect& bounds, std::string& why) {
    const std::string name = "\"" + object.Name() + "\"";
    auto* button = object.GetComponent<PushButton>();
    // Clickable is not asked here, because a resting button still counts as reached further down.
    if (button == nullptr || !button->Interactable() || !button->IsActiveAndEnabled()) {
        why = name + " is not clickable";
        return false;
    }
    bool drawn = false;
    VisitPlaced(scene, [&](SceneObject& visited, const Placement& placement, const Rect& world) {
        if (&visited != &object) return;
        drawn = true;
        bounds = placement.Bounds(world);
    });
    // The visit skips inactive and fully faded objects, so drawn stays false for them as well as
    // for an object outside this scene.
    if (!drawn || bounds.w <= 0.0f || bounds.h <= 0.0f) {
        why = name + " is not drawn, so a finger cannot find it";
        return false;
    }
    const Target target = TopmostAt(scene, bounds.Centre());
    // Resting, the button takes the tap itself, or through a picture on it.
    const auto onButton = [&object](const SceneObject* taker) {
        for (; taker != nullptr; taker = taker->Parent()) {
            if (taker == &object) return true;
        }
        return false;
    };
    // Either the hit test yields this very button, or the button is resting and the taker is the
    // object itself or something below it.
    const bool reached =
        target.button == button ||
        (target.button == nullptr && button->RestLeft() > 0.0 && onButton(target.taker));
    if (!reached) {
        why = target.taker != nullptr
                  ? name + " is covered by \"" + target.taker->Name() + "\" at its centre"
                  : name + " does not take a tap at its centre";
        return false;
    }
    return true;
}

bool PointerInput::Tap(Scene& scene, SceneObject& object, std::string& why) {
    Rect bounds;
    if (!Reaches(scene, object, bounds, why)) return false;
    const Vec2 centre = bounds.Centre();
    // A pointer of its own, so a press held by the real one is not disturbed. On a resting button
    // Press finds nothing to hold, and Release then does nothing, yet the tap still returns true.
    PointerInput finger;
    finger.Press(scene, centre);
    finger.Release(scene, centre);
    return true;
}

bool PointerInput::LocateSlider(Scene& scene, Rect& bounds) const {
    bool there = false;
    VisitPlaced(scene, [&](SceneObject& object, const Placement& placement, const Rect& world) {
        // slider_ is only compared until a live component matches it, because it may point to a
        // destroyed slider. One that is no longer drawn is not visited and counts as gone.
        if (object.GetComponent<ValueSlider>() == slider_ && object.Path() == path_) {
            there = Draggable(*slider_);
            bounds = placement.Bounds(world);
        }
    });
    return there;
}

bool PointerInput::ButtonStillThere(Scene& scene) const {
    // Inactive objects too: a button hidden while held must still let go of its look.
    bool there = false;
    scene.Root().Visit([&](SceneObject& object) {
        // Again the address is compared without being followed, and the path must match as well.
        if (object.GetComponent<PushButton>() == button_ && object.Path() == path_) there = true;
    });
    return there;
}

// Maps the horizontal position to the slider's range. With bounds from x 100 and 200 wide, x 150
// gives t 0.25, and a range of 10 to 50 gives 20. Points beyond the ends are clamped, and a
// rectangle without width gives the minimum.
void PointerInput::Drag(Vec2 point, const Rect& bounds) {
    const float t =
        bounds.w > 0.0f ? std::clamp((point.x - bounds.x) / bounds.w, 0.0f, 1.0f) : 0.0f;
    const float min = slider_->MinValue();
    // SetValue clamps, rounds whole-number sliders and tells the listeners.
    slider_->SetValue(min + t * (slider_->MaxValue() - min));
}

void PointerInput::Press(Scene& scene, Vec2 point) {
    // Lets go of anything still held first, so at most one control is held at a time.
    Cancel(&scene);
    const Target target = TopmostAt(scene, point);
    if (target.button != nullptr) {
        button_ = target.button;
        path_ = button_->owner().Path();
        button_->SetPressed(true);
    } else if (target.slider != nullptr) {
        slider_ = target.slider;
        path_ = slider_->owner().Path();
        // The slider jumps to the pressed point at once, without waiting for a move.
        Drag(point, target.bounds);
    }
}

void PointerInput::Move(Scene& scene, Vec2 point) {
    if (slider_ != nullptr) {
        Rect bounds;
        // The rectangle is measured anew on each move, so the value stays right if the slider
        // itself has shifted.
        if (LocateSlider(scene, bounds)) {
            Drag(point, bounds);
        } else {
            Cancel(&scene);
        }
    } else if (button_ != nullptr) {
        if (!ButtonStillThere(scene)) {
            // Without a scene, Cancel clears the state and leaves the vanished button alone.
            Cancel(nullptr);
            return;
        }
        // Sliding off a held button lets it up; sliding back presses it again.
        button_->SetPressed(TopmostAt(scene, point).button == button_);
    }
}

void PointerInput::Release(Scene& scene, Vec2 point) {
    if (slider_ != nullptr) {
        // Applies the final position. If the slider is gone Move has cancelled already, and the
        // second Cancel changes nothing.
        Move(scene, point);
        Cancel(&scene);
        return;
    }
    if (button_ == nullptr) return;
    PushButton* held = button_;
    const bool there = ButtonStillThere(scene);
    const bool over = there && TopmostAt(scene, point).button == held;
    // The hold ends before the click, so whatever the click sets off, even a change of scene,
    // finds this pointer holding nothing. Cancel clears button_, which is why held and over are
    // worked out beforehand.
    Cancel(there ? &scene : nullptr);
    if (over) held->Click();
}

void PointerInput::Cancel(Scene* scene) {
    // The button is touched only after it has been found in the scene. A slider has no pressed
    // look to undo, so forgetting it is enough.
    if (button_ != nullptr && scene != nullptr && ButtonStillThere(*scene)) {
        button_->SetPressed(false);
    }
    button_ = nullptr;
    slider_ = nullptr;
    path_.clear();
}

}  // namespace hope
