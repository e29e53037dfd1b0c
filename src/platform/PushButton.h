#pragma once

#include <functional>
#include <vector>

#include "platform/Picture.h"
#include "platform/SceneComponent.h"

namespace hope {

class ImageView;

// A control that runs its listeners when tapped, while it is interactable, its object
// is active in the hierarchy and it is not resting. Its look is the ImageView on the same
// object.
class PushButton final : public CopyableComponent<PushButton> {
  public:
    using Listener = std::function<void()>;

    bool Interactable() const { return interactable_; }
    void SetInteractable(bool interactable);
    ImageView* Image() const;

    void AddListener(Listener listener) { listeners_.push_back(std::move(listener)); }
    // Runs before every listener added so far: what answers the finger at once, such as the
    // tap's sound, hears the button as it was when touched, before the tap changes it.
    void AddFirstListener(Listener listener);

    // Drawn as if it could not be tapped, yet it still answers: the colony cannot pay what
    // it asks, and the tap says what is missing.
    bool Dimmed() const { return dimmed_; }
    void SetDimmed(bool dimmed);

    // A tap. False, and nothing runs, when the button cannot be tapped now.
    bool Click();
    bool Clickable() const;

    // For this long of frame time after its object comes into view the button rests: it
    // takes taps and answers none. It looks as it always does meanwhile, since a look
    // that changed for a moment with every new card would only flicker.
    void SetRestAfterShown(double seconds) { rest_ = seconds; }
    double RestAfterShown() const { return rest_; }
    // The frame time until it answers taps; 0 when it does.
    double RestLeft() const;

    // Rests again from now, as if it had just come into view: for a button that stays in
    // view while what it answers changes under it.
    void RestFromNow();

    void Awake() override;
    void OnShown() override { RestFromNow(); }

    // Held down under the pointer: the front end draws it pressed.
    bool Pressed() const { return pressed_; }
    void SetPressed(bool pressed);
    // Shown instead of the ImageView's picture while pressed, when set.
    const Picture& PressedPicture() const { return pressedPicture_; }
    void SetPressedPicture(Picture picture) { pressedPicture_ = std::move(picture); }

  private:
    bool interactable_ = true;
    bool pressed_ = false;
    bool dimmed_ = false;
    double rest_ = 0.0;
    // The scene's time when the object last came into view.
    double shownAt_ = 0.0;
    Picture pressedPicture_;
    std::vector<Listener> listeners_;
};

}  // namespace hope
