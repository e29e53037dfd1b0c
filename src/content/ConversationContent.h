#pragma once

#include <cstddef>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "content/ContentErrors.h"
#include "content/ContentPlace.h"
#include "content/ConversationActionNames.h"
#include "platform/ConversationAsset.h"

namespace YAML {
class Node;
}

namespace hope {

// How far a number an action takes may go either way: far past any conversation's.
inline constexpr float kMaxActionNumber = 1000;

enum class ActionArgumentKind {
    Path,    // an int from kFirstPath to kLastPath, written as a whole number
    Number,  // a float from -kMaxActionNumber to kMaxActionNumber
    Name,    // a text of a-z, 0-9 and _: a flag or a card id
    Days,    // an int from 1 to kMaxFollowUpDays, written as a whole number
};

struct ConversationActionRule {
    std::string_view name;
    std::vector<ActionArgumentKind> arguments;
    // The last kind may be given again and again: SetFlag: [a, b, c].
    bool lastRepeats = false;
};

// What a conversation does to the deck, kept with the place of each name so that the
// flags and cards it names can be checked once the card files are read.
struct ConversationDeckUse {
    std::string action;  // SetFlag, ClearFlag or FollowUp
    NamedAt name;        // the flag, or the follow-up's card
    int days = 0;        // of a follow-up
};

// Every action a conversation may call, with the kinds of its arguments.
const std::vector<ConversationActionRule>& ConversationActionRules();
// Null for a name that is not on the list.
const ConversationActionRule* FindConversationActionRule(std::string_view name);
// Whether an action is on the list with arguments of the right count, types and range; the
// game's dispatcher asks this before it carries one out.
bool FitsConversationActionRule(const ConversationAction& action);
// The one number of an action that takes one: numbers in content become floats, the path
// an int, and either is taken where a number is meant. False, and number untouched, for an
// action with no such number.
bool ActionNumber(const ConversationAction& action, float& number);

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
    std::vector<ConversationDeckUse> deckUses;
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
