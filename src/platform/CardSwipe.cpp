#include "platform/CardSwipe.h"

#include <algorithm>
#include <cmath>

#include "platform/PushButton.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"

namespace hope {

namespace {

// Closer than this the card is where it is going: half a logical pixel, a hundredth of light.
constexpr float kNearPlace = 0.5f;
constexpr float kNearLight = 0.01f;
// Below the threshold the light only glows, from a glimmer as the drag begins to kGlow near
// the threshold, so that the full light says "let go now".
constexpr float kGlimmer = 0.15f;
constexpr float kGlow = 0.6f;

float Approach(float value, float goal, float rate, double dt, float near) {
    value += (goal - value) * (1.0f - std::exp(-rate * static_cast<float>(dt)));
    return std::fabs(goal - value) < near ? goal : value;
}

bool Answers(const CardSwipe::Side& side) {
    return side.option != nullptr && side.option->Clickable();
}

}  // namespace

bool CardSwipe::Draggable() const {
    return owner().ActiveInHierarchy() && (Answers(left) || Answers(right));
}

float CardSwipe::Threshold() const {
    return (away_ ? home_.w : owner().LocalRect().w) / 3.0f;
}

const CardSwipe::Side* CardSwipe::SideOf(float dx) const {
    if (dx < 0.0f) return &left;
    if (dx > 0.0f) return &right;
    return nullptr;
}

void CardSwipe::Begin() {
    if (!away_) {
        home_ = owner().LocalRect();
        away_ = true;
    }
    held_ = true;
    settled_ = false;
    target_ = 0.0f;
}

void CardSwipe::DragTo(float dx) {
    if (!held_) return;
    target_ = dx;
    settled_ = false;
    Touch();
}

bool CardSwipe::Release(float dx) {
    if (!held_) return false;
    DragTo(dx);
    held_ = false;
    target_ = 0.0f;
    settled_ = false;
    const Side* side = std::fabs(dx) >= Threshold() ? SideOf(dx) : nullptr;
    const bool clicked = side != nullptr && side->option != nullptr && side->option->Click();
    // Answered, the card has gone from view and waits in the deck: in its place, for when
    // it is dealt again. Otherwise (a refused answer, a short drag) it springs home.
    if (!owner().ActiveInHierarchy()) Rest();
    Touch();
    return clicked;
}

void CardSwipe::Cancel() {
    held_ = false;
    target_ = 0.0f;
    settled_ = false;
    Touch();
}

void CardSwipe::Update() {
    // Held still where the finger is, the card has nothing to do until the finger moves.
    if (!away_ || settled_) return;
    const double dt = DeltaTime();
    const float goal = held_ ? target_ : 0.0f;
    // Calm motion: the card stays under the finger and is home at once when let go, with
    // no spring to watch.
    const bool calm = scene().ReducedMotion();
    shown_ =
        calm ? goal : Approach(shown_, goal, held_ ? kFollowRate : kSpringRate, dt, kNearPlace);
    // The light says what a release now would do: nothing for an option that answers no tap.
    const Side* side = held_ ? SideOf(target_) : nullptr;
    const float reach = std::min(1.0f, std::fabs(target_) / Threshold());
    const float lit = reach >= 1.0f ? 1.0f : kGlimmer + (kGlow - kGlimmer) * reach;
    const float leftGoal = side == &left && Answers(left) ? lit : 0.0f;
    const float rightGoal = side == &right && Answers(right) ? lit : 0.0f;
    leftLight_ = calm ? leftGoal : Approach(leftLight_, leftGoal, kLightRate, dt, kNearLight);
    rightLight_ = calm ? rightGoal : Approach(rightLight_, rightGoal, kLightRate, dt, kNearLight);
    if (!held_ && shown_ == 0.0f && leftLight_ == 0.0f && rightLight_ == 0.0f) {
        Rest();
        return;
    }
    Place();
    settled_ = held_ && shown_ == target_ && leftLight_ == leftGoal && rightLight_ == rightGoal;
}

void CardSwipe::OnShown() {
    Rest();
}

bool CardSwipe::IsAnimating() const {
    // Held still, the card waits for the finger and the window may sleep.
    return away_ && !settled_;
}

void CardSwipe::Place() {
    owner().SetRect({home_.x + shown_, home_.y, home_.w, home_.h});
    // Calm, the card slides flat: a turning card is what troubles a reader most.
    const float tilt = scene().ReducedMotion() ? 0.0f : kTilt;
    owner().SetRotation(std::clamp(tilt * shown_ / Threshold(), -kTilt, kTilt));
    const auto show = [](const Side& side, float light) {
        if (side.light == nullptr) return;
        side.light->SetActive(light > 0.0f);
        side.light->SetAlpha(light);
    };
    show(left, leftLight_);
    show(right, rightLight_);
}

void CardSwipe::Rest() {
    if (away_) {
        owner().SetRect(home_);
        owner().SetRotation(0.0f);
        away_ = false;
    }
    held_ = false;
    settled_ = false;
    target_ = shown_ = leftLight_ = rightLight_ = 0.0f;
    for (const Side* side : {&left, &right}) {
        if (side->light != nullptr) side->light->SetActive(false);
    }
}

}  // namespace hope
