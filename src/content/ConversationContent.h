#pragma once

#include <cstddef>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "content/ContentErrors.h"
#include "platform/ConversationAsset.h"

namespace YAML {
class Node;
}

namespace hope {

// The operations a conversation may call. Content can reach nothing else in the game.
inline constexpr std::string_view kActionSetPath = "HangiYolBelirleyici";
inline constexpr std::string_view kActionShipValues = "ShipValues";
inline constexpr std::string_view kActionShipValuesHopeAndPeople = "ShipValuesHopeAndPeople";
inline constexpr std::string_view kActionRichAdults = "ZenginleringelişiAdult";
inline constexpr std::string_view kActionRichChildren = "ZenginleringelişiChild";
inline constexpr std::string_view kActionLessFood = "lessFood";
inline constexpr std::string_view kActionRichCards = "AddPanelToZenginlerPanels";
inline constexpr std::string_view kActionNextPanel = "NextPanel";
inline constexpr std::string_view kActionShipClose = "ShipArrivedPanelClose";

// The story paths a conversation can set.
inline constexpr int kFirstPath = 1;
inline constexpr int kLastPath = 4;

// How far a number an action takes may go either way: far past any conversation's.
inline constexpr float kMaxActionNumber = 1000;

enum class ActionArgumentKind {
    Path,    // an int from kFirstPath to kLastPath, written as a whole number
    Number,  // a float from -kMaxActionNumber to kMaxActionNumber
};

struct ConversationActionRule {
    std::string_view name;
    std::vector<ActionArgumentKind> arguments;
};

// Every action a conversation may call, with the kinds of its arguments.
const std::vector<ConversationActionRule>& ConversationActionRules();
// Null for a name that is not on the list.
const ConversationActionRule* FindConversationActionRule(std::string_view name);
// Whether an action is on the list with arguments of the right count, types and range; the
// game's dispatcher asks this before it carries one out.
bool FitsConversationActionRule(const ConversationAction& action);

// The ids of the four ship conversations, in the shipyard's city order.
inline constexpr const char* kCityConversationIds[] = {"london", "newyork", "paris", "istanbul"};

// What one text may hold, in characters, so that it fits the phone's dialogue panel.
inline constexpr std::size_t kMaxConversationTextLength = 260;
inline constexpr std::size_t kMaxChoiceTextLength = 100;
inline constexpr std::size_t kMaxSpeakerLength = 40;

// One conversation in both languages. The two trees always have the same nodes, nexts,
// choices and actions; only the speakers and texts differ.
struct ConversationPair {
    std::string id, kind;  // kind is "city" or "episode"
    std::vector<int> setsPath;
    bool bringsTheRich = false;
    std::string place;  // file:line of the id, for errors that name it
    ConversationAsset turkish, english;
};

struct ConversationLibrary {
    std::map<std::string, ConversationPair> byId;

    // Null when there is no conversation with that id.
    const ConversationAsset* Find(const std::string& id, bool turkish) const;
};

// Every *.yaml file under contentDir/conversations, in the order of their names. Every fault
// goes into errors and loading keeps going, so one run shows them all.
void LoadConversations(const std::filesystem::path& contentDir, ContentErrors& errors,
                       ConversationLibrary& out);

// One conversation already read from a file; file is the name shown in errors.
void LoadConversation(const YAML::Node& root, const std::string& file, ContentErrors& errors,
                      ConversationLibrary& out);

}  // namespace hope
