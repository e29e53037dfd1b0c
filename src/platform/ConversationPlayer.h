#pragma once

#include <functional>

#include "platform/ConversationAsset.h"
#include "platform/SceneComponent.h"

namespace hope {

// Plays one conversation at a time. The game gives it the handler that carries out the
// authored actions; views listen for shown nodes and the end.
class ConversationPlayer : public SceneComponent {
  public:
    using ActionHandler = std::function<void(const ConversationAction&)>;
    using NodeListener = std::function<void(const ConversationNode&)>;
    using EndListener = std::function<void()>;

    void SetActionHandler(ActionHandler handler) { handler_ = std::move(handler); }
    void AddNodeListener(NodeListener listener) { nodeListeners_.push_back(std::move(listener)); }
    void AddEndListener(EndListener listener) { endListeners_.push_back(std::move(listener)); }

    // Starts a conversation at its start node; one that is playing ends first.
    void StartConversation(const ConversationAsset& asset);
    // Takes a conversation up again at a node already shown once: the node shows, but its
    // actions, which were carried out then, are not repeated. Out of range, it starts anew.
    void ResumeConversation(const ConversationAsset& asset, int node);
    // Ends the current conversation, if any.
    void EndConversation();

    bool IsPlaying() const { return asset_ != nullptr; }
    // While the end listeners run: whether the conversation went past its last node, rather
    // than being broken off by EndConversation.
    bool ReachedEnd() const { return reachedEnd_; }
    const ConversationAsset* Asset() const { return asset_; }
    const ConversationNode* CurrentNode() const;
    int CurrentIndex() const { return node_; }

    // Goes on from a node without choices.
    void Continue();
    // Takes choice i of the current node; false when there is no such choice.
    bool Choose(std::size_t index);

  private:
    void Show(int index, bool runActions = true);
    void Finish(bool reachedEnd);
    void RunActions(const std::vector<ConversationAction>& actions);

    const ConversationAsset* asset_ = nullptr;
    int node_ = -1;
    // Bumped at every start and end, so an action that ends or restarts the
    // conversation stops what the player was doing with the old one.
    unsigned generation_ = 0;
    bool reachedEnd_ = false;
    ActionHandler handler_;
    std::vector<NodeListener> nodeListeners_;
    std::vector<EndListener> endListeners_;
};

}  // namespace hope
