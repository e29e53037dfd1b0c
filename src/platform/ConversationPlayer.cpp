/*
 * Walks a conversation by node index. Starting or resuming sets asset_ and calls Show, which tells
 * the node listeners and then runs the node's actions; Continue and Choose pass the next index
 * back to Show, and an index outside the nodes ends the conversation through Finish. Handlers and
 * listeners may call back into the player, so generation_ is compared with an earlier copy before
 * work goes on. Only a pointer to the asset is kept, so it must outlive its conversation.
 */
#include "platform/ConversationPlayer.h"

namespace hope {

const ConversationNode* ConversationPlayer::CurrentNode() const {
    if (asset_ == nullptr || node_ < 0 || node_ >= static_cast<int>(asset_->nodes.size())) {
        return nullptr;
    }
    return &asset_->nodes[static_cast<std::size_t>(node_)];
}

void ConversationPlayer::StartConversation(const ConversationAsset& asset) {
    if (asset_ != nullptr) EndConversation();
    asset_ = &asset;
    ++generation_;
    Show(asset.start);
}

void ConversationPlayer::ResumeConversation(const ConversationAsset& asset, int node) {
    if (node < 0 || node >= static_cast<int>(asset.nodes.size())) {
        StartConversation(asset);
        return;
    }
    if (asset_ != nullptr) EndConversation();
    asset_ = &asset;
    ++generation_;
    Show(node, false);
}

void ConversationPlayer::EndConversation() {
    Finish(false);
}

void ConversationPlayer::Finish(bool reachedEnd) {
    if (asset_ == nullptr) return;
    // Cleared before the listeners run, so they find the player idle and may start another
    // conversation.
    asset_ = nullptr;
    node_ = -1;
    ++generation_;
    reachedEnd_ = reachedEnd;
    // A copy, so a listener that adds another does not disturb the loop.
    const auto listeners = endListeners_;
    for (const auto& listener : listeners) listener();
    reachedEnd_ = false;
}

void ConversationPlayer::RunActions(const std::vector<ConversationAction>& actions) {
    const unsigned generation = generation_;
    for (const auto& action : actions) {
        if (handler_) handler_(action);
        if (generation != generation_) return;
    }
}

void ConversationPlayer::Show(int index, bool runActions) {
    if (asset_ == nullptr) return;
    // An index of -1 arrives here and counts as reaching the end.
    if (index < 0 || index >= static_cast<int>(asset_->nodes.size())) {
        Finish(true);
        return;
    }
    node_ = index;
    const unsigned generation = generation_;
    const ConversationNode& node = asset_->nodes[static_cast<std::size_t>(index)];
    const auto listeners = nodeListeners_;
    for (const auto& listener : listeners) listener(node);
    if (runActions && generation == generation_) RunActions(node.actions);
}

void ConversationPlayer::Continue() {
    const ConversationNode* node = CurrentNode();
    if (node == nullptr || !node->choices.empty()) return;
    Show(node->next);
}

bool ConversationPlayer::Choose(std::size_t index) {
    const ConversationNode* node = CurrentNode();
    if (node == nullptr || index >= node->choices.size()) return false;
    const ConversationChoice& choice = node->choices[index];
    const unsigned generation = generation_;
    RunActions(choice.actions);
    // If an action ended or restarted the conversation, this choice's next node no longer applies;
    // the choice still counts as taken.
    if (generation == generation_) Show(choice.next);
    return true;
}

}  // namespace hope
