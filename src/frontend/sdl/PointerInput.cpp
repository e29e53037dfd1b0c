/*
 * Turns a pointer's press, move and release into button clicks, slider values and card drags. A
 * recursive walk of the scene gives the drawn objects with their placements, and TopmostAt runs a
 * point through that walk to find what takes it. Press keeps raw pointers to the control and to
 * the card around it, with their scene paths; Move and Release look these up again before calling
 * into them, since the scene may have changed between events. Cancel returns the pointer to
 * holding nothing.
 */
#include "frontend/sdl/PointerInput.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "frontend/sdl/Placement.h"
#include "platform/CardSwipe.h"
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
    // Returning here, or at zero alpha below, skips the whole branch, so the children of a hidden
    // or faded object are not visited either.
    if (!object.ActiveSelf()) return;
    alpha *= object.Alpha();
    if (alpha <= 0.0f) return;
    const Rect& local = object.LocalRect();
    // Layout rectangles add up unscaled: a parent at (100, 50) and a local (10, 5) give (110, 55),
    // and scale comes in through the placement.
    const Rect world{parentOrigin.x + local.x, parentOrigin.y + local.y, local.w, local.h};
    const Placement placement = parent.Child(world, object.Scale(), object.Rotation());
    // Parents come before children and siblings in order, so a later visit is drawn over an
    // earlier one; the hit test counts on this.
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

// An object is within itself and a null object is within nothing, so callers may pass a target's
// taker unchecked.
bool Within(const SceneObject* object, const SceneObject& ancestor) {
    for (; object != nullptr; object = object->Parent()) {
        if (object == &ancestor) return true;
    }
    return false;
}

// The object's rectangle as drawn; false when it is not drawn at all.
bool DrawnBounds(Scene& scene, const SceneObject& object, Rect& bounds) {
    bool drawn = false;
    VisitPlaced(scene, [&](SceneObject& visited, const Placement& placement, const Rect& world) {
        if (&visited != &object) return;
        drawn = true;
        bounds = placement.Bounds(world);
    });
    return drawn && bounds.w > 0.0f && bounds.h > 0.0f;
}

}  // namespace

// Each hit overwrites the one before, so the last object drawn under the point wins. An object
// with no button, draggable slider or picture leaves the earlier find in place.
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
            // The nearest button above decides, and the climb ends there even if it is not
            // clickable; the picture then stays the taker, with no button. If it is clickable, the
            // taker becomes the button's object while the bounds stay the picture's.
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
    // Asks Interactable rather than Clickable, so that a resting button gets past here and is
    // judged by RestLeft below.
    if (button == nullptr || !button->Interactable() || !button->IsActiveAndEnabled()) {
        why = name + " is not clickable";
        return false;
    }
    if (!DrawnBounds(scene, object, bounds)) {
        why = name + " is not drawn, so a finger cannot find it";
        return false;
    }
    const Target target = TopmostAt(scene, bounds.Centre());
    // Resting, the button takes the tap itself, or through a picture on it.
    const bool reached =
        target.button == button ||
        (target.button == nullptr && button->RestLeft() > 0.0 && Within(target.taker, object));
    if (!reached) {
        why = target.taker != nullptr
                  ? name + " is covered by \"" + target.taker->Name() + "\" at its centre"
                  : name + " does not take a tap at its centre";
        return false;
    }
    return true;
}

std::vector<PointerInput::Control> PointerInput::Reachable(Scene& scene) {
    // Each candidate costs another full walk in TopmostAt; gathering them first keeps those walks
    // from nesting inside this one.
    std::vector<Control> candidates;
    VisitPlaced(scene, [&](SceneObject& object, const Placement& placement, const Rect& world) {
        auto* button = object.GetComponent<PushButton>();
        auto* slider = object.GetComponent<ValueSlider>();
        const Rect bounds = placement.Bounds(world);
        if (bounds.w <= 0.0f || bounds.h <= 0.0f) return;
        if (button != nullptr && button->Interactable() && button->IsActiveAndEnabled()) {
            candidates.push_back({&object, button, nullptr, bounds});
        } else if (slider != nullptr && Draggable(*slider)) {
            candidates.push_back({&object, nullptr, slider, bounds});
        }
    });
    std::vector<Control> reachable;
    for (const Control& c : candidates) {
        const Target target = TopmostAt(scene, c.bounds.Centre());
        const bool reached = c.button != nullptr
                                 ? target.button == c.button ||
                                       (target.button == nullptr && c.button->RestLeft() > 0.0 &&
                                        Within(target.taker, *c.object))
                                 : target.slider == c.slider ||
                                       (target.button == nullptr && target.slider == nullptr &&
                                        Within(target.taker, *c.object));
        if (reached) reachable.push_back(c);
    }
    return reachable;
}

bool PointerInput::Tap(Scene& scene, SceneObject& object, std::string& why) {
    Rect bounds;
    if (!Reaches(scene, object, bounds, why)) return false;
    const Vec2 centre = bounds.Centre();
    PointerInput finger;
    finger.Press(scene, centre);
    finger.Release(scene, centre);
    return true;
}

bool PointerInput::DragStart(Scene& scene, SceneObject& object, Vec2& point, std::string& why) {
    const std::string name = "\"" + object.Name() + "\"";
    Rect bounds;
    if (!object.ActiveInHierarchy() || !DrawnBounds(scene, object, bounds)) {
        why = name + " is not drawn, so a finger cannot find it";
        return false;
    }
    point = bounds.Centre();
    const Target target = TopmostAt(scene, point);
    // No button is asked for: a press taken by the object or by something below it will do.
    if (!Within(target.taker, object)) {
        why = target.taker != nullptr
                  ? name + " is covered by \"" + target.taker->Name() + "\" at its centre"
                  : name + " does not take a press at its centre";
        return false;
    }
    return true;
}

CardSwipe* PointerInput::SwipeableAt(Scene& scene, const Target& target) {
    if (target.slider != nullptr) return nullptr;
    CardSwipe* card = nullptr;
    // Climbs from the taker to the nearest card, so a press on an option button and one on the
    // card's picture find the same card.
    for (SceneObject* up = target.taker; up != nullptr && card == nullptr; up = up->Parent()) {
        card = up->GetComponent<CardSwipe>();
    }
    if (card == nullptr || !card->Draggable()) return nullptr;
    return Uncovered(scene, *card) ? card : nullptr;
}

bool PointerInput::Uncovered(Scene& scene, const CardSwipe& card) {
    // A panel, a conversation or an explanation over part of the card keeps it still even
    // where the card shows beside it: the card's own centre must be its own.
    Rect bounds;
    if (!DrawnBounds(scene, card.owner(), bounds)) return false;
    return Within(TopmostAt(scene, bounds.Centre()).taker, card.owner());
}

bool PointerInput::SwipeStillThere(Scene& scene) const {
    bool there = false;
    scene.Root().Visit([&](SceneObject& object) {
        // swipe_ is compared here, not followed, so this may be asked after the card is destroyed;
        // calls through swipe_ must come after it.
        if (object.GetComponent<CardSwipe>() == swipe_ && object.Path() == swipePath_) there = true;
    });
    return there;
}

// Tells the card nothing, so a drag under way has to be cancelled or released on the card
// separately.
void PointerInput::ForgetSwipe() {
    swipe_ = nullptr;
    swipePath_.clear();
    swiping_ = false;
}

bool PointerInput::LocateSlider(Scene& scene, Rect& bounds) const {
    bool there = false;
    VisitPlaced(scene, [&](SceneObject& object, const Placement& placement, const Rect& world) {
        if (object.GetComponent<ValueSlider>() == slider_ && object.Path() == path_) {
            // slider_ is followed only once the match has found it in the scene. The bounds are
            // read afresh at each move, so a slider that shifts is dragged against where it is
            // drawn now.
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
        if (object.GetComponent<PushButton>() == button_ && object.Path() == path_) there = true;
    });
    return there;
}

void PointerInput::Drag(Vec2 point, const Rect& bounds) {
    // With bounds starting at x 100 and 200 wide, a point at 150 gives t 0.25, which is 2.5 on a
    // slider from 0 to 10. Past either end t stays at 0 or 1, and a zero width gives the minimum
    // instead of a division by zero.
    const float t =
        bounds.w > 0.0f ? std::clamp((point.x - bounds.x) / bounds.w, 0.0f, 1.0f) : 0.0f;
    const float min = slider_->MinValue();
    // SetValue clamps, rounds whole-number sliders and tells the listeners.
    slider_->SetValue(min + t * (slider_->MaxValue() - min));
}

void PointerInput::Press(Scene& scene, Vec2 point) {
    // Lets go of whatever an earlier press still holds, so two presses without a release leave no
    // button showing pressed.
    Cancel(&scene);
    const Target target = TopmostAt(scene, point);
    if (target.button != nullptr) {
        button_ = target.button;
        path_ = button_->owner().Path();
        button_->SetPressed(true);
    } else if (target.slider != nullptr) {
        slider_ = target.slider;
        path_ = slider_->owner().Path();
        Drag(point, target.bounds);
    }
    // A button and its card may be held together; the distance moved sideways settles later which
    // of them gets the press.
    swipe_ = SwipeableAt(scene, target);
    if (swipe_ != nullptr) {
        swipePath_ = swipe_->owner().Path();
        from_ = point;
    }
}

void PointerInput::Move(Scene& scene, Vec2 point) {
    if (swipe_ != nullptr) {
        const float dx = point.x - from_.x;
        // Must come before the checks that follow swipe_. When the card is lost, a button still
        // held is handled further down as usual.
        if (!SwipeStillThere(scene)) {
            ForgetSwipe();
        } else if (!swipe_->owner().ActiveInHierarchy() || !Uncovered(scene, *swipe_)) {
            // The card went from view under the finger, or something came over it (the
            // pause, a conversation): the press is over for it.
            if (swiping_) swipe_->Cancel();
            ForgetSwipe();
        } else if (swiping_) {
            swipe_->DragTo(dx);
            return;
        } else if (std::fabs(dx) >= kSlop) {
            // A drag now, not a tap: the option pressed lets go without a click.
            if (button_ != nullptr && ButtonStillThere(scene)) button_->SetPressed(false);
            button_ = nullptr;
            path_.clear();
            swiping_ = true;
            swipe_->Begin();
            // dx counts from the press point, slop included: pressed at x 300 and now at 330, the
            // card starts at 30, not 6.
            swipe_->DragTo(dx);
            return;
        }
    }
    if (slider_ != nullptr) {
        Rect bounds;
        if (LocateSlider(scene, bounds)) {
            Drag(point, bounds);
        } else {
            Cancel(&scene);
        }
    } else if (button_ != nullptr) {
        if (!ButtonStillThere(scene)) {
            // The button is gone from the scene, so null keeps Cancel from calling into it.
            Cancel(nullptr);
            return;
        }
        // Sliding off a held button lets it up; sliding back presses it again.
        button_->SetPressed(TopmostAt(scene, point).button == button_);
    }
}

void PointerInput::Release(Scene& scene, Vec2 point) {
    if (swiping_) {
        // Copied before ForgetSwipe clears it; the pointer is emptied before the card acts, so
        // whatever the release sets off finds no card held.
        CardSwipe* card = swipe_;
        const float dx = point.x - from_.x;
        const bool there = SwipeStillThere(scene) && card->owner().ActiveInHierarchy();
        ForgetSwipe();
        if (there && Uncovered(scene, *card)) {
            card->Release(dx);
        } else if (there) {
            card->Cancel();
        }
        return;
    }
    ForgetSwipe();
    if (slider_ != nullptr) {
        // Sets the slider once more from the release point, which may differ from the last move's.
        Move(scene, point);
        Cancel(&scene);
        return;
    }
    if (button_ == nullptr) return;
    PushButton* held = button_;
    const bool there = ButtonStillThere(scene);
    // Tested before the click, which may change the scene. By the time of the click the press is
    // forgotten, so a listener that calls back in finds nothing held. A button no longer clickable
    // is not found here and gets no click.
    const bool over = there && TopmostAt(scene, point).button == held;
    Cancel(there ? &scene : nullptr);
    if (over) held->Click();
}

void PointerInput::Cancel(Scene* scene) {
    // Without a scene to search, the held pointers are dropped without a call through them. A held
    // slider is dropped either way and keeps its last value.
    if (swiping_ && scene != nullptr && SwipeStillThere(*scene)) swipe_->Cancel();
    ForgetSwipe();
    if (button_ != nullptr && scene != nullptr && ButtonStillThere(*scene)) {
        button_->SetPressed(false);
    }
    button_ = nullptr;
    slider_ = nullptr;
    path_.clear();
}

}  // namespace hope
