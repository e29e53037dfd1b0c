/*
 * Records the named conversation under way and the last one finished, so that a reopened game can
 * resume the one and hold back the other. Awake hooks the player: each node it reports updates the
 * saved place, and a last node or a reached end moves the name over to the finished keys. Begin
 * and FinishedToday read those keys back.
 */
#include "persistence/ConversationProgress.h"

#include "core/SourceManager.h"
#include "persistence/SaveKeys.h"
#include "platform/ConversationPlayer.h"
#include "platform/SaveStore.h"

#include <string>

namespace hope {

namespace {

// Nothing left but to be dismissed: no choice, and no node after it.
bool IsLast(const ConversationAsset& asset, const ConversationNode& node) {
    // With 5 nodes, a next of -1 or 5 ends the talk, while 4 still leads on.
    return node.choices.empty() &&
           (node.next < 0 || node.next >= static_cast<int>(asset.nodes.size()));
}

}  // namespace

void ConversationProgress::Awake() {
    // Both listeners use player without a check of their own, so it must be set before Awake and
    // stay set.
    if (player == nullptr) return;
    player->AddNodeListener([this](const ConversationNode& node) {
        const ConversationAsset* asset = player->Asset();
        if (asset == nullptr) return;
        SaveStore& store = services().store;
        // Its actions are done once the last words show, whether or not they are read.
        if (IsLast(*asset, node)) {
            Finished(asset->name);
            return;
        }
        store.SetString(keys::KonuşmaAdı, asset->name);
        store.SetInt(keys::KonuşmaDüğümü, player->CurrentIndex());
    });
    player->AddEndListener([this] {
        SaveStore& store = services().store;
        const std::string name = store.GetString(keys::KonuşmaAdı);
        // Empty when the last node already went through Finished, which cleared the key: the end
        // then has nothing left to record.
        if (name.empty()) return;
        if (player->ReachedEnd()) {
            Finished(name);
            return;
        }
        // Broken off (by a restore, or another conversation): nothing to take up later.
        store.SetString(keys::KonuşmaAdı, "");
        store.SetInt(keys::KonuşmaDüğümü, 0);
    });
}

void ConversationProgress::Finished(const std::string& name) {
    SaveStore& store = services().store;
    store.SetString(keys::BitenKonuşma, name);
    // Without a sourceManager day 0 is stored, but FinishedToday answers false then anyway.
    store.SetFloat(keys::BitenKonuşmaGünü, sourceManager != nullptr ? sourceManager->Time : 0);
    store.SetString(keys::KonuşmaAdı, "");
    store.SetInt(keys::KonuşmaDüğümü, 0);
}

void ConversationProgress::Begin(const ConversationAsset& asset) {
    if (player == nullptr) return;
    const SaveStore& store = services().store;
    if (!asset.name.empty() && store.GetString(keys::KonuşmaAdı) == asset.name) {
        player->ResumeConversation(asset, store.GetInt(keys::KonuşmaDüğümü));
    } else {
        player->StartConversation(asset);
    }
}

bool ConversationProgress::FinishedToday(const ConversationAsset& asset) const {
    const SaveStore& store = services().store;
    // The day is compared exactly, so this holds only while Time still has the value Finished
    // stored.
    return sourceManager != nullptr && !asset.name.empty() &&
           store.GetString(keys::BitenKonuşma) == asset.name &&
           store.GetFloat(keys::BitenKonuşmaGünü) == sourceManager->Time;
}

void ConversationProgress::Forget() {
    SaveStore& store = services().store;
    store.SetString(keys::KonuşmaAdı, "");
    store.SetInt(keys::KonuşmaDüğümü, 0);
    store.SetString(keys::BitenKonuşma, "");
    store.SetFloat(keys::BitenKonuşmaGünü, 0);
}

}  // namespace hope
