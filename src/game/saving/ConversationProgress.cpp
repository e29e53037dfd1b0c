/*
 * Mirrors the running conversation into the save store and takes it up from there. Awake hooks two
 * listeners to the player: one records the place as each node shows, the other settles the record
 * when a conversation ends. Episodes share a single name and node, while ship conversations have
 * one slot per city. BeginCity notes which asset belongs to a ship, and the node listener compares
 * against it to choose the slot.
 */
#include "game/saving/ConversationProgress.h"

#include "colony/SaveKeys.h"
#include "game/ledger/SourceManager.h"
#include "platform/ConversationPlayer.h"
#include "platform/SaveStore.h"
#include "platform/Wiring.h"

#include <string>

namespace hope {

void ConversationProgress::CheckWiring() const {
    Wiring("ConversationProgress")
        .Needs("player", player)
        .Needs("sourceManager", sourceManager)
        .Check();
}

namespace {

// Nothing left but to be dismissed: no choice, and no node after it.
bool IsLast(const ConversationAsset& asset, const ConversationNode& node) {
    // In an asset of four nodes, a next of -1 and a next of 4 both lead nowhere.
    return node.choices.empty() &&
           (node.next < 0 || node.next >= static_cast<int>(asset.nodes.size()));
}

}  // namespace

void ConversationProgress::Awake() {
    if (player == nullptr) return;
    player->AddNodeListener([this](const ConversationNode& node) {
        const ConversationAsset* asset = player->Asset();
        if (asset == nullptr) return;
        SaveStore& store = services().store;
        showingCity_ = asset == cityAsset_;
        if (showingCity_) {
            // Stored one higher than the index, so that 0 can mean no place kept: node 0 is saved
            // as 1, and BeginCity takes the 1 off again.
            store.SetInt(keys::Indexed(keys::ShipKonuşmaDüğümü, city_), player->CurrentIndex() + 1);
            return;
        }
        // Its actions are done once the last words show, whether or not they are read; the
        // words themselves are still on screen and come back with the next start.
        if (IsLast(*asset, node)) Finished(asset->name);
        store.SetString(keys::KonuşmaAdı, asset->name);
        store.SetInt(keys::KonuşmaDüğümü, player->CurrentIndex());
    });
    player->AddEndListener([this] {
        // A ship's conversation keeps its place, even broken off, until its mission closes.
        const bool city = showingCity_;
        // Cleared before the early return, so that the end of a later episode is not mistaken for
        // a ship's.
        showingCity_ = false;
        if (city) return;
        SaveStore& store = services().store;
        const std::string name = store.GetString(keys::KonuşmaAdı);
        if (name.empty()) return;
        // The node listener may already have done this at the last line; doing it again writes the
        // same name with the current time. It must come before the record is cleared.
        if (player->ReachedEnd()) Finished(name);
        // Ended, or broken off (by a restore, or another conversation): nothing to take up.
        NoneUnderWay();
    });
}

void ConversationProgress::Finished(const std::string& name) {
    SaveStore& store = services().store;
    store.SetString(keys::BitenKonuşma, name);
    // Only the latest finished conversation is kept. FinishedToday compares this time for exact
    // equality, so the mark lapses as soon as Time changes.
    store.SetFloat(keys::BitenKonuşmaGünü, sourceManager != nullptr ? sourceManager->Time : 0);
}

void ConversationProgress::NoneUnderWay() {
    SaveStore& store = services().store;
    store.SetString(keys::KonuşmaAdı, "");
    store.SetInt(keys::KonuşmaDüğümü, 0);
}

void ConversationProgress::Begin(const ConversationAsset& asset) {
    if (player == nullptr) return;
    if (UnderWay(asset)) {
        player->ResumeConversation(asset, services().store.GetInt(keys::KonuşmaDüğümü));
    } else {
        player->StartConversation(asset);
    }
}

void ConversationProgress::BeginCity(const ConversationAsset& asset, int city) {
    if (player == nullptr) return;
    SaveStore& store = services().store;
    // A slot reset by ForgetCity gives -1 here, which leads to a fresh start below; a stored 3
    // resumes at node 2.
    int place = store.GetInt(keys::Indexed(keys::ShipKonuşmaDüğümü, city)) - 1;
    // An earlier version kept a ship's place with the episodes'.
    if (place < 0 && UnderWay(asset)) {
        place = store.GetInt(keys::KonuşmaDüğümü);
        NoneUnderWay();
    }
    // Set before the player starts, so that the node listener already knows the asset as a ship's
    // when its first node shows.
    cityAsset_ = &asset;
    city_ = city;
    if (place >= 0) {
        player->ResumeConversation(asset, place);
    } else {
        player->StartConversation(asset);
    }
}

void ConversationProgress::ForgetCity(int city) {
    services().store.SetInt(keys::Indexed(keys::ShipKonuşmaDüğümü, city), 0);
}

bool ConversationProgress::UnderWay(const ConversationAsset& asset) const {
    // An asset without a name never counts as under way, so Begin starts it from the beginning.
    return !asset.name.empty() && services().store.GetString(keys::KonuşmaAdı) == asset.name;
}

bool ConversationProgress::AtItsLastLine(const ConversationAsset& asset) const {
    if (!UnderWay(asset)) return false;
    const int node = services().store.GetInt(keys::KonuşmaDüğümü);
    // The saved index is checked against this asset's node list before it is used to index it.
    return node >= 0 && node < static_cast<int>(asset.nodes.size()) &&
           IsLast(asset, asset.nodes[static_cast<std::size_t>(node)]);
}

bool ConversationProgress::FinishedToday(const ConversationAsset& asset) const {
    const SaveStore& store = services().store;
    return sourceManager != nullptr && !asset.name.empty() &&
           store.GetString(keys::BitenKonuşma) == asset.name &&
           store.GetFloat(keys::BitenKonuşmaGünü) == sourceManager->Time;
}

void ConversationProgress::Forget() {
    SaveStore& store = services().store;
    NoneUnderWay();
    store.SetString(keys::BitenKonuşma, "");
    store.SetFloat(keys::BitenKonuşmaGünü, 0);
    // Clears the slots of cities 0 to 3; a city numbered higher would need this bound raised.
    for (int city = 0; city < 4; ++city) ForgetCity(city);
}

}  // namespace hope
