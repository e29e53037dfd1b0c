#pragma once

#include <functional>
#include <vector>

#include "platform/Picture.h"
#include "platform/SceneComponent.h"

namespace hope {

class ImageView;

// A control that runs its listeners when tapped, while it is interactable and its object
// is active in the hierarchy. Its look is the ImageView on the same object.
class PushButton final : public CopyableComponent<PushButton> {
  public:
    using Listener = std::function<void()>;

    bool Interactable() const { return interactable_; }
    void SetInteractable(bool interactable);
    ImageView* Image() const;

    void AddListener(Listener listener) { listeners_.push_back(std::move(listener)); }

    // A tap. False, and nothing runs, when the button cannot be tapped now.
    bool Click();
    bool Clickable() const;

    // Held down under the pointer: the front end draws it pressed.
    bool Pressed() const { return pressed_; }
    void SetPressed(bool pressed);
    // Shown instead of the ImageView's picture while pressed, when set.
    const Picture& PressedPicture() const { return pressedPicture_; }
    void SetPressedPicture(Picture picture) { pressedPicture_ = std::move(picture); }

  private:
    bool interactable_ = true;
    bool pressed_ = false;
    Picture pressedPicture_;
    std::vector<Listener> listeners_;
};

}  // namespace hope
