#include "game/menus/UiSounds.h"

#include "platform/PushButton.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/SoundPlayer.h"
#include "platform/Wiring.h"

namespace hope {

void UiSounds::Start() {
    Listen(scene().Root());
    lastCard_ = CardOnShow();
}

void UiSounds::Listen(SceneObject& object) {
    if (auto* button = object.GetComponent<PushButton>()) {
        const bool option = object.Tag() == "seçimbutonu";
        // First, so the sound is that of the button as the finger found it: a purchase
        // that empties the stores dims the button it was bought with.
        button->AddFirstListener([this, button, option] {
            if (player == nullptr) return;
            if (button->Dimmed()) {
                player->PlayOneShot(Refused);
            } else if (!option) {
                player->PlayOneShot(Click);
            }
        });
    }
    for (const auto& child : object.Children()) Listen(*child);
}

const SceneObject* UiSounds::CardOnShow() const {
    return cardTable == nullptr ? nullptr : cardTable->FirstActiveChild();
}

void UiSounds::Update() {
    const SceneObject* card = CardOnShow();
    if (card != lastCard_ && card != nullptr && player != nullptr) player->PlayOneShot(Deal);
    lastCard_ = card;
}

void UiSounds::CheckWiring() const {
    // cardTable may stay unmade: the menu and the intro deal no cards.
    Wiring("UiSounds").Needs("player", player).Check();
}

}  // namespace hope
