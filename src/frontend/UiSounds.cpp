/*
 * Plays a click for buttons and a deal sound when a different card becomes active. Start hooks the
 * buttons under the scene root once, and Update compares the active card with the one seen on the
 * frame before.
 */
#include "frontend/UiSounds.h"

#include "platform/PushButton.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/SoundPlayer.h"

namespace hope {

void UiSounds::Start() {
    Listen(scene().Root());
    // Noting the card already out keeps the first Update from sounding for it.
    lastCard_ = CardOnShow();
}

void UiSounds::Listen(SceneObject& object) {
    if (auto* button = object.GetComponent<PushButton>();
        button != nullptr && object.Tag() != "seçimbutonu") {
        button->AddListener([this] {
            if (player != nullptr) player->PlayOneShot(Click);
        });
    }
    // The walk goes on below a button too, so nested ones are found.
    for (const auto& child : object.Children()) Listen(*child);
}

const SceneObject* UiSounds::CardOnShow() const {
    if (cardTable == nullptr) return nullptr;
    for (const auto& child : cardTable->Children()) {
        if (child->ActiveSelf()) return child.get();
    }
    return nullptr;
}

void UiSounds::Update() {
    const SceneObject* card = CardOnShow();
    if (card != lastCard_ && card != nullptr && player != nullptr) player->PlayOneShot(Deal);
    // An empty table is remembered as well, so the same card shown again after a gap sounds again.
    lastCard_ = card;
}

}  // namespace hope
