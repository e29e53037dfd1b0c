#pragma once

#include "platform/SceneComponent.h"
#include "platform/SoundClip.h"

namespace hope {

class SceneObject;
class SoundPlayer;

// The small sounds of the interface: a tap on every button of the scene (a card's options
// have the card's own sound), a dull knock instead on a button the colony cannot pay, and
// a card laid on the table whenever a new one shows.
class UiSounds : public SceneComponent {
  public:
    // Stops the scene's build, naming them, if links it cannot work without were not made.
    void CheckWiring() const override;

    SoundPlayer* player = nullptr;
    SoundClip Click{"sounds/click.wav"};
    SoundClip Refused{"sounds/refused.wav"};
    SoundClip Deal{"sounds/deal.wav"};
    // The parent of the cards; none in scenes without cards.
    SceneObject* cardTable = nullptr;

    void Start() override;
    void Update() override;

  private:
    void Listen(SceneObject& object);
    const SceneObject* CardOnShow() const;

    const SceneObject* lastCard_ = nullptr;
};

}  // namespace hope
