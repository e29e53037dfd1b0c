#include "platform/PushButton.h"

#include "platform/ImageView.h"
#include "platform/SceneObject.h"

namespace hope {

void PushButton::SetInteractable(bool interactable) {
    if (interactable == interactable_) return;
    interactable_ = interactable;
    Touch();
}

ImageView* PushButton::Image() const {
    return owner().GetComponent<ImageView>();
}

bool PushButton::Clickable() const {
    return interactable_ && IsActiveAndEnabled();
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
