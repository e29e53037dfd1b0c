#include "platform/PushButton.h"

#include "platform/ImageView.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"

namespace hope {

void PushButton::SetInteractable(bool interactable) {
    if (interactable == interactable_) return;
    interactable_ = interactable;
    Touch();
}

void PushButton::AddFirstListener(Listener listener) {
    listeners_.insert(listeners_.begin(), std::move(listener));
}

void PushButton::SetDimmed(bool dimmed) {
    if (dimmed == dimmed_) return;
    dimmed_ = dimmed;
    Touch();
}

ImageView* PushButton::Image() const {
    return owner().GetComponent<ImageView>();
}

bool PushButton::Clickable() const {
    return interactable_ && IsActiveAndEnabled() && RestLeft() <= 0.0;
}

double PushButton::RestLeft() const {
    if (rest_ <= 0.0 || !Attached() || owner().GetScene() == nullptr) return 0.0;
    // Summed frame times fall a hair short of the rest: that hair is no rest.
    constexpr double kHair = 1e-6;
    const double left = shownAt_ + rest_ - scene().TimeSinceStart();
    return left > kHair ? left : 0.0;
}

void PushButton::Awake() {
    // Made while the scene runs, on an object already in view: it comes into view now.
    if (owner().ActiveInHierarchy()) OnShown();
}

void PushButton::RestFromNow() {
    if (owner().GetScene() == nullptr) return;
    shownAt_ = scene().TimeSinceStart();
    if (rest_ > 0.0) scene().KeepFramesUntil(shownAt_ + rest_);
}

bool PushButton::Click() {
    if (!Clickable()) return false;
    // A copy: a listener may rewire the button, or destroy it at the end of the frame.
    const auto listeners = listeners_;
    for (const auto& listener : listeners) listener();
    return true;
}

void PushButton::SetPressed(bool pressed) {
    if (pressed == pressed_) return;
    pressed_ = pressed;
    Touch();
}

}  // namespace hope
