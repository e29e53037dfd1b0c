#pragma once

#include "platform/Geometry.h"
#include "platform/SceneComponent.h"

namespace hope {

class PushButton;
class SceneObject;

// A card the pointer drags sideways to answer it. The card follows the finger and tilts
// with it, and the option a release would choose lights up; let go a third of the card's
// width or more from where the press began and that option's button is clicked, exactly
// as a tap on it would be (its locks, its rest after the card comes into view and all its
// listeners apply); a shorter drag springs back. The front end's pointer drives it; the
// movement itself runs on frame time. With calm motion the card neither tilts nor springs.
class CardSwipe final : public SceneComponent {
  public:
    struct Side {
        PushButton* option = nullptr;
        // Shown, brighter the further the drag goes, over the option a release would choose.
        SceneObject* light = nullptr;
    };
    // The option a drag to the left chooses, and the one a drag to the right chooses.
    Side left;
    Side right;

    // The turn of the card a whole threshold away, in degrees; further drags turn it no more.
    static constexpr float kTilt = 9.0f;
    // How quickly the card catches up with the finger, and comes home when let go: the part
    // of the way left that remains after a second is e^-rate.
    static constexpr float kFollowRate = 32.0f;
    static constexpr float kSpringRate = 16.0f;
    static constexpr float kLightRate = 20.0f;

    // A press on the card may drag it: it is in view and one of its options answers a tap.
    // A press begun while both rest, or while both are locked, moves nothing.
    bool Draggable() const;
    // The width of a drag that chooses: a third of the card's.
    float Threshold() const;

    void Begin();
    // Where the finger is, sideways from where it went down.
    void DragTo(float dx);
    // The finger lifts there; true when that clicked an option.
    bool Release(float dx);
    // The press is forgotten: the card comes home and nothing is chosen.
    void Cancel();

    bool Held() const { return held_; }
    // How far the card is drawn from its place, and how bright each option's light is.
    float Offset() const { return shown_; }
    float LightOf(const Side& side) const { return &side == &left ? leftLight_ : rightLight_; }

    void Update() override;
    void OnShown() override;
    bool IsAnimating() const override;

  private:
    // The side a drag this far goes to, or none for no drag at all.
    const Side* SideOf(float dx) const;
    void Place();
    void Rest();

    Rect home_;
    bool away_ = false;  // drawn off its place, home_ holding the place
    bool held_ = false;
    bool settled_ = false;  // held still, drawn where the finger is, the light steady
    float target_ = 0.0f;   // where the finger is
    float shown_ = 0.0f;    // where the card is drawn
    float leftLight_ = 0.0f;
    float rightLight_ = 0.0f;
};

}  // namespace hope
