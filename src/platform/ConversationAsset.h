#pragma once

#include <string>
#include <variant>
#include <vector>

namespace hope {

// An argument of a conversation action, typed when the content loads.
using ActionArgument = std::variant<int, float, std::string>;

// A call from a conversation into the game: one operation of the game's fixed list.
struct ConversationAction {
    std::string name;
    std::vector<ActionArgument> arguments;
};

struct ConversationChoice {
    std::string text;
    int next = -1;  // node index; -1 ends the conversation
    std::vector<ConversationAction> actions;
};

// A node says one thing; then it either goes on to its next node or offers choices.
struct ConversationNode {
    std::string label;
    std::string speaker;
    std::string text;
    int next = -1;  // used when there are no choices; -1 ends the conversation
    std::vector<ConversationChoice> choices;
    std::vector<ConversationAction> actions;  // run when the node is shown
};

// An authored dialogue tree in one language, its labels already resolved to indices.
struct ConversationAsset {
    std::string name;
    std::vector<ConversationNode> nodes;
    int start = 0;
};

}  // namespace hope
