/*
 * Reads conversation files into a library that holds a Turkish and an English tree for each id,
 * and checks that the trees can be played to their end. LoadConversations passes the files in
 * sorted order to LoadConversation, which first reads the nodes as written, then resolves labels
 * to indices, builds both trees and checks the Turkish one, since the two differ in texts alone.
 * Faults go to ContentErrors and reading carries on; Soundness remembers which faults make the
 * later walks impossible. Those walks rely on indices being in range and on arguments having the
 * types ReadAction gives them. One table of rules decides which actions exist and what they take,
 * both when reading and when testing a built action.
 */
#include "content/ConversationContent.h"

#include <yaml-cpp/yaml.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <deque>
#include <set>
#include <system_error>
#include <tuple>

#include "content/CardContent.h"
#include "content/CardRules.h"
#include "content/Content.h"
#include "content/ContentReader.h"

namespace hope {

// The single table behind reading, suggestions and FitsConversationActionRule. Each row gives a
// name, the kinds of its arguments in order and, where true, that the last kind may repeat, so
// SetFlag takes one name or more. A new action needs a row here; until then ReadAction reports it
// as unknown.
const std::vector<ConversationActionRule>& ConversationActionRules() {
    using K = ActionArgumentKind;
    // Built once and never changed, so pointers and name views into it stay good for as long as
    // the program runs.
    static const std::vector<ConversationActionRule> rules = {
        {kActionSetPath, {K::Path}},
        {kActionShipValues, {K::Number}},
        {kActionShipValuesHopeAndPeople, {K::Number}},
        {kActionRichAdults, {K::Number}},
        {kActionRichChildren, {K::Number}},
        {kActionLessFood, {}},
        {kActionRichCards, {}},
        {kActionNextPanel, {}},
        {kActionShipClose, {}},
        {kActionSetFlag, {K::Name}, true},
        {kActionClearFlag, {K::Name}, true},
        {kActionFollowUp, {K::Name, K::Days}},
    };
    return rules;
}

// Returns a pointer into the static table, which the caller need not free, or null for an unknown
// name. The match is exact, capitals included.
const ConversationActionRule* FindConversationActionRule(std::string_view name) {
    for (const ConversationActionRule& rule : ConversationActionRules()) {
        if (rule.name == name) return &rule;
    }
    return nullptr;
}

// Gives the one number of an action, whether it was kept as a float or, like a path or days, as an
// int. With no argument, with several or with a name it returns false and leaves number as it was.
bool ActionNumber(const ConversationAction& action, float& number) {
    if (action.arguments.size() != 1) return false;
    if (const auto* f = std::get_if<float>(&action.arguments[0])) {
        number = *f;
        return true;
    }
    if (const auto* i = std::get_if<int>(&action.arguments[0])) {
        number = static_cast<float>(*i);
        return true;
    }
    return false;
}

// Tests a built action against the rule table by count, type and range, without reporting
// anything. The types must be exactly those ReadAction stores: an int where the rule wants a
// Number does not fit.
bool FitsConversationActionRule(const ConversationAction& action) {
    const ConversationActionRule* rule = FindConversationActionRule(action.name);
    if (rule == nullptr) return false;
    const std::size_t wanted = rule->arguments.size();
    const std::size_t given = action.arguments.size();
    // With lastRepeats the rule's count is a minimum, otherwise it must match exactly.
    if (rule->lastRepeats ? given < wanted : given != wanted) return false;
    for (std::size_t i = 0; i < given; ++i) {
        const ActionArgument& argument = action.arguments[i];
        // Arguments past the rule's end use its last kind: the third name of a SetFlag has i = 2
        // and wanted = 1, so kind 0 is used. A rule without arguments does not get here, as given
        // is then 0 too.
        switch (rule->arguments[std::min(i, wanted - 1)]) {
            case ActionArgumentKind::Name: {
                const std::string* name = std::get_if<std::string>(&argument);
                if (name == nullptr || !IsContentName(*name)) return false;
                break;
            }
            case ActionArgumentKind::Days: {
                const int* days = std::get_if<int>(&argument);
                if (days == nullptr || *days < 1 || *days > kMaxFollowUpDays) return false;
                break;
            }
            case ActionArgumentKind::Path: {
                const int* path = std::get_if<int>(&argument);
                if (path == nullptr || *path < kFirstPath || *path > kLastPath) return false;
                break;
            }
            case ActionArgumentKind::Number: {
                const float* number = std::get_if<float>(&argument);
                // isfinite is needed beside the limit, because a NaN compares false with
                // everything and would pass the test for being too large.
                if (number == nullptr || !std::isfinite(*number) ||
                    std::fabs(*number) > kMaxActionNumber) {
                    return false;
                }
                break;
            }
        }
    }
    return true;
}

// Null for an unknown id; otherwise a pointer into the library's own entry, which must not be used
// after that entry is gone.
const ConversationAsset* ConversationLibrary::Find(const std::string& id, bool turkish) const {
    const auto it = byId.find(id);
    if (it == byId.end()) return nullptr;
    return turkish ? &it->second.turkish : &it->second.english;
}

namespace {

// The reserved target that ends a conversation. It resolves to index -1, and no node may take it
// as its label.
constexpr std::string_view kEnd = "end";

// yaml-cpp counts lines from 0, the errors from 1.
std::string Line(const YAML::Mark& mark) {
    return std::to_string(mark.line + 1);
}

// The whole text must be a number: "3.5" stops at the dot and "+3" fails at once, since from_chars
// takes no plus sign. Negative numbers parse, so callers check the range, and out may be changed
// even when the result is false.
bool ParseWhole(const std::string& text, int& out) {
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return !text.empty() && ec == std::errc() && ptr == end;
}

// ASCII ranges written out, so the answer does not depend on the locale. The id becomes part of
// the expected file name.
bool IsId(const std::string& id) {
    if (id.empty()) return false;
    for (const char c : id) {
        const bool ok =
            (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
        if (!ok) return false;
    }
    return true;
}

// A quoted scalar is a text even when it looks like a number: "5" is not 5.
bool IsPlain(const YAML::Node& node) {
    // yaml-cpp gives a quoted scalar without a tag of its own the tag "!", and a plain one "?".
    return node.Tag() != "!";
}

using Field = ContentReader::Field;
using Fields = ContentReader::Fields;

// ---------------------------------------------------------------------------------------
// The file as written, before its labels are resolved.

struct Target {
    std::string label;
    YAML::Mark place;
    // Stays false when next is absent or could not be read, so that resolve can tell this from a
    // label that was written but is unknown.
    bool given = false;
};

// The text is kept in both languages, while the target and the actions are shared by the two
// trees.
struct WrittenChoice {
    LocalText text;
    Target next;
    std::vector<ConversationAction> actions;
};

struct WrittenNode {
    std::string label;
    std::string name;  // how errors name the node
    // The label's place when it could be read, else that of the whole entry.
    YAML::Mark place;
    LocalText speaker, text;
    // Whether the key was there at all, even if its value turned out to be faulty.
    bool hasNext = false, hasChoices = false;
    Target next;
    std::vector<WrittenChoice> choices;
    std::vector<ConversationAction> actions;
};

// Which faults were found while reading: a tree with a broken shape cannot be walked, and
// a way whose actions were dropped cannot be judged by what it calls.
struct Soundness {
    // False once a label, next, start or the nodes themselves cannot be relied on; CheckShape is
    // then skipped.
    bool shape = true;
    // False once an action was refused. Checking the ways would then blame them for not calling
    // something the author did write.
    bool actions = true;
    // Not a fault but found on the same walk: the flags and follow-ups the actions name.
    std::vector<ConversationDeckUse> deckUses;
};

// Words a count for the errors: 0 gives "no arguments", 1 "1 argument", 2 "2 arguments".
std::string TakesCount(std::size_t count) {
    if (count == 0) return "no arguments";
    return std::to_string(count) + (count == 1 ? " argument" : " arguments");
}

// The names are views into the static rule table, so they may outlive this list.
std::vector<std::string_view> ActionNames() {
    std::vector<std::string_view> names;
    for (const ConversationActionRule& rule : ConversationActionRules()) {
        names.push_back(rule.name);
    }
    return names;
}

// One action: its name, or its name as the key of a list of arguments.
bool ReadAction(const ContentReader& r, const YAML::Node& entry, ConversationAction& out,
                std::vector<ConversationDeckUse>& uses) {
    YAML::Node nameNode;
    // Left unbound for an action written as a bare name, and then reads as null. "NextPanel" and
    // "NextPanel:" with no value are therefore treated alike below.
    YAML::Node arguments;
    if (entry.IsScalar()) {
        nameNode = entry;
    } else if (entry.IsMap() && entry.size() == 1) {
        nameNode = entry.begin()->first;
        arguments = entry.begin()->second;
    } else {
        r.Error(entry, "an action is written as its name, or as Name: [arguments]");
        return false;
    }
    // A name that is a list or a map becomes empty and is reported as an unknown action.
    out.name = nameNode.IsScalar() ? nameNode.Scalar() : "";
    const ConversationActionRule* rule = FindConversationActionRule(out.name);
    if (rule == nullptr) {
        const auto names = ActionNames();
        const std::string near = ContentReader::Nearest(out.name, names);
        r.Error(nameNode,
                "unknown action " + ContentReader::Quoted(out.name) +
                    (near.empty() ? " (the actions are " + ContentReader::Listed(names) + ")"
                                  : " (did you mean " + near + "?)"));
        return false;
    }
    // Faults in the arguments point at the list when there is one, and at the action's name when
    // there is not.
    const YAML::Node& place = arguments.IsDefined() && !arguments.IsNull() ? arguments : nameNode;
    // Even a single argument needs the brackets: "ShipValues: 40" is refused and the error shows
    // "ShipValues: [40]".
    if (arguments.IsDefined() && !arguments.IsNull() && !arguments.IsSequence()) {
        r.Error(place, "the arguments of " + out.name + " must be a list, as in " + out.name +
                           ": [" + (rule->arguments.empty() ? "" : "40") + "]");
        return false;
    }
    // Asked of a sequence only, because size() of a map would count its keys.
    const std::size_t count = arguments.IsSequence() ? arguments.size() : 0;
    const std::size_t wanted = rule->arguments.size();
    if (rule->lastRepeats && count < wanted) {
        r.Error(place, out.name + " takes " + TakesCount(wanted) + " or more, not " +
                           std::to_string(count));
        return false;
    }
    if (!rule->lastRepeats && count != wanted) {
        r.Error(place,
                out.name + " takes " + TakesCount(wanted) + ", not " + std::to_string(count));
        return false;
    }
    // A bad argument is skipped and the rest are still checked, so one run reports them all. The
    // caller then drops the whole action, but uses noted from its good arguments stay: SetFlag
    // with one good and one bad name still records the good one.
    bool ok = true;
    for (std::size_t i = 0; i < count; ++i) {
        const YAML::Node argument = arguments[i];
        const ActionArgumentKind kind = rule->arguments[std::min(i, wanted - 1)];
        if (kind == ActionArgumentKind::Name) {
            if (!argument.IsScalar() || !IsContentName(argument.Scalar())) {
                r.Error(argument,
                        out.name + " takes names of a-z, 0-9 and _, not " +
                            (argument.IsScalar() ? ContentReader::Quoted(argument.Scalar())
                                                 : std::string("a list or a map")));
                ok = false;
                continue;
            }
            out.arguments.emplace_back(argument.Scalar());
            // A FollowUp's name is noted later, together with its days, so that one use holds
            // both.
            if (out.name != kActionFollowUp) {
                uses.push_back({out.name, {argument.Scalar(), r.PlaceOf(argument)}, 0});
            }
            continue;
        }
        if (kind == ActionArgumentKind::Days) {
            int days = 0;
            // A quoted "3" is refused: days must be written as a plain number.
            if (!argument.IsScalar() || !IsPlain(argument) ||
                !ParseWhole(argument.Scalar(), days) || days < 1 || days > kMaxFollowUpDays) {
                r.Error(argument,
                        out.name + " takes the days as a whole number from 1 to " +
                            std::to_string(kMaxFollowUpDays) + ", not " +
                            (argument.IsScalar() ? ContentReader::Quoted(argument.Scalar())
                                                 : std::string("a list or a map")));
                ok = false;
                continue;
            }
            out.arguments.emplace_back(days);
            // ok with two arguments proves that the card's name was accepted and sits at index 0.
            // Had it been refused, the days would sit there instead and std::get<std::string>
            // would throw.
            if (ok && out.arguments.size() == 2) {
                const YAML::Node card = arguments[0];
                uses.push_back(
                    {out.name, {std::get<std::string>(out.arguments[0]), r.PlaceOf(card)}, days});
            }
            continue;
        }
        const std::string written = argument.IsScalar() ? argument.Scalar() : "";
        // A quoted number is shown as the text "5", so that the author sees the quotes are what is
        // wrong.
        const std::string shown =
            !argument.IsScalar() ? "a " + std::string(argument.IsMap() ? "map" : "list")
            : IsPlain(argument)  ? ContentReader::Quoted(written)
                                 : "the text " + ContentReader::Quoted(written);
        if (kind == ActionArgumentKind::Path) {
            int path = 0;
            if (!argument.IsScalar() || !IsPlain(argument) || !ParseWhole(written, path) ||
                path < kFirstPath || path > kLastPath) {
                r.Error(argument, out.name + " takes a whole number from " +
                                      std::to_string(kFirstPath) + " to " +
                                      std::to_string(kLastPath) + ", not " + shown);
                ok = false;
                continue;
            }
            // Kept as an int: Apply and CheckActionsAllowed fetch it with std::get<int>, which
            // throws for any other type.
            out.arguments.emplace_back(path);
        } else {
            float number = 0;
            if (!argument.IsScalar() || !IsPlain(argument) ||
                !ContentReader::ParseNumber(written, number) ||
                std::fabs(number) > kMaxActionNumber) {
                // Cast to int because std::to_string of a float would add six decimals to the
                // message.
                const std::string most = std::to_string(static_cast<int>(kMaxActionNumber));
                r.Error(argument, out.name + " takes a number from -" + most + " to " + most +
                                      ", not " + shown);
                ok = false;
                continue;
            }
            // Nothing stops the stores going below nothing here, and a store below nothing
            // pays for no card ever again: the game could not go on.
            if (out.name == kActionShipValues && number < 0) {
                // Zero passes, and the other actions that take a number may go below zero.
                r.Error(argument, out.name +
                                      " may only give: taking from the stores could leave one "
                                      "below nothing, and then no card could be paid");
                ok = false;
                continue;
            }
            out.arguments.emplace_back(number);
        }
    }
    return ok;
}

// Returns false when any action was faulty; the good ones are kept.
bool ReadActions(const ContentReader& r, const Field& field, const std::string& where,
                 std::vector<ConversationAction>& out, std::vector<ConversationDeckUse>& uses) {
    // An empty list is an error too: a conversation without actions at that point leaves the key
    // out.
    if (!field.value.IsSequence() || field.value.size() == 0) {
        r.Error(field.Place(), "the actions of " + where +
                                   " must be a list of actions; leave the key out for none");
        return false;
    }
    bool ok = true;
    for (const auto& entry : field.value) {
        // A fresh action for each entry, so the arguments collected before a fault are thrown away
        // with it.
        ConversationAction action;
        if (ReadAction(r, entry, action, uses)) {
            out.push_back(std::move(action));
        } else {
            ok = false;
        }
    }
    return ok;
}

// Keeps the label as text, since a next may name a node further down the file. On a fault out is
// left alone, so given stays false, and the shape is marked broken.
void ReadTarget(const ContentReader& r, const Field& field, const std::string& what,
                Soundness& sound, Target& out) {
    std::string label;
    if (!r.Text(field, what, 0, label)) {
        sound.shape = false;
        return;
    }
    out = Target{label, field.value.Mark(), true};
}

// Reads one choice as far as it can. A missing text is only reported, but a missing next also
// breaks the shape, because the tree then has a way that leads nowhere.
void ReadChoice(const ContentReader& r, const YAML::Node& entry, const std::string& where,
                Soundness& sound, WrittenChoice& out) {
    if (!entry.IsMap()) {
        r.Error(entry, where + " must be a map with text, next and actions");
        sound.shape = false;
        return;
    }
    const Fields fields = r.Keys(entry, {"text", "next", "actions"}, where);
    if (const auto it = fields.find("text"); it != fields.end()) {
        r.Local(it->second, "text of " + where, kMaxChoiceTextLength, out.text);
    } else {
        r.Error(entry, where + " has no text");
    }
    if (const auto it = fields.find("next"); it != fields.end()) {
        ReadTarget(r, it->second, "the next of " + where, sound, out.next);
    } else {
        r.Error(entry, where + " has no next (a label, or end)");
        sound.shape = false;
    }
    if (const auto it = fields.find("actions"); it != fields.end()) {
        // ReadActions stands before && so that it runs even after an earlier fault; the other way
        // round, a false flag would skip it and its errors would be lost.
        sound.actions =
            ReadActions(r, it->second, where, out.actions, sound.deckUses) && sound.actions;
    }
}

// Reads one entry of the nodes list into out, reporting as many faults as it can find. Faults in
// label, next or choices that spoil the tree clear sound.shape; faults in the speaker or the texts
// do not, as the tree can still be walked.
void ReadNode(const ContentReader& r, const YAML::Node& entry, std::size_t index, Soundness& sound,
              WrittenNode& out) {
    // Places are kept as marks: assigning one YAML::Node to another that is already bound
    // rewrites the document node itself.
    out.place = entry.Mark();
    // Counted from 1 for the reader: index 0 is "node 1".
    out.name = "node " + std::to_string(index + 1);
    // Named by its label from the first error on, even one about a key written before it.
    if (entry.IsMap() && entry["label"] && entry["label"].IsScalar() &&
        !entry["label"].Scalar().empty()) {
        out.name = "node " + ContentReader::Quoted(entry["label"].Scalar());
    }
    if (!entry.IsMap()) {
        r.Error(entry, out.name + " must be a map with label, speaker, text and next or choices");
        sound.shape = false;
        return;
    }
    const Fields fields =
        r.Keys(entry, {"label", "speaker", "text", "next", "choices", "actions"}, out.name);
    if (const auto it = fields.find("label"); it != fields.end()) {
        if (r.Text(it->second, "the label of " + out.name, 0, out.label)) {
            out.name = "node " + ContentReader::Quoted(out.label);
            // From here on, errors about the node as a whole point at its label instead of the
            // start of its entry.
            out.place = it->second.value.Mark();
        } else {
            sound.shape = false;
        }
    } else {
        r.Error(entry, out.name + " has no label");
        sound.shape = false;
    }
    if (const auto it = fields.find("speaker"); it != fields.end()) {
        r.Local(it->second, "speaker of " + out.name, kMaxSpeakerLength, out.speaker);
    } else {
        r.Error(entry, out.name + " has no speaker");
    }
    if (const auto it = fields.find("text"); it != fields.end()) {
        r.Local(it->second, "text of " + out.name, kMaxConversationTextLength, out.text);
    } else {
        r.Error(entry, out.name + " has no text");
    }
    const auto next = fields.find("next");
    const auto choices = fields.find("choices");
    // Judged by the keys, not by their values: a next that is there but empty gets its own error
    // from ReadTarget and is not also told that the node has no next.
    out.hasNext = next != fields.end();
    out.hasChoices = choices != fields.end();
    if (out.hasNext && out.hasChoices) {
        r.Error(out.place, out.name + " has both next and choices; it takes one of them");
        sound.shape = false;
    } else if (!out.hasNext && !out.hasChoices) {
        r.Error(out.place, out.name + " has neither next nor choices");
        sound.shape = false;
    }
    if (out.hasNext) ReadTarget(r, next->second, "the next of " + out.name, sound, out.next);
    if (out.hasChoices) {
        const YAML::Node& list = choices->second.value;
        if (!list.IsSequence()) {
            r.Error(choices->second.Place(), "the choices of " + out.name + " must be a list");
            sound.shape = false;
        } else {
            // A wrong number of choices is an error but leaves the shape sound, so each choice is
            // still read and the walks still run.
            if (list.size() < 2 || list.size() > 4) {
                const std::size_t n = list.size();
                r.Error(list, out.name + " has " + std::to_string(n) +
                                  (n == 1 ? " choice" : " choices") + "; a node offers 2 to 4");
            }
            for (std::size_t i = 0; i < list.size(); ++i) {
                // Added first and filled in place; ReadChoice does not touch the vector, so the
                // reference from back() stays good.
                out.choices.emplace_back();
                ReadChoice(r, list[i], "choice " + std::to_string(i + 1) + " of " + out.name, sound,
                           out.choices.back());
            }
        }
    }
    if (const auto it = fields.find("actions"); it != fields.end()) {
        // ReadActions again comes first, so an earlier fault cannot keep it from running.
        sound.actions =
            ReadActions(r, it->second, out.name, out.actions, sound.deckUses) && sound.actions;
    }
}

// ---------------------------------------------------------------------------------------
// The checks on the resolved tree.

// Where the conversation can go from a node: its next, or each of its choices.
struct Edge {
    // Points into the asset's choices or at the shared empty list, so an Edge must not outlive the
    // asset or a change to its nodes.
    const std::vector<ConversationAction>* actions;  // null for a plain next
    int target;                                      // -1 is the end
    int choice;                                      // -1 for a plain next
};

// A node without choices has one edge, its next; with choices it has one for each, in order. The
// node's own actions are not on any edge: they are applied on entering the node, in CheckWays.
std::vector<Edge> EdgesOf(const ConversationNode& node) {
    // Static so that the pointer in a returned edge stays valid after the call.
    static const std::vector<ConversationAction> none;
    std::vector<Edge> edges;
    if (node.choices.empty()) {
        edges.push_back({&none, node.next, -1});
    } else {
        for (std::size_t i = 0; i < node.choices.size(); ++i) {
            edges.push_back({&node.choices[i].actions, node.choices[i].next, static_cast<int>(i)});
        }
    }
    return edges;
}

// Breadth-first list of the nodes that can be reached, beginning with from itself, nearest first.
// from must be a valid index, and targets must be valid or negative, since nothing is checked
// here.
std::vector<int> ReachableFrom(const ConversationAsset& asset, int from) {
    std::vector<int> order;
    std::vector<bool> seen(asset.nodes.size(), false);
    std::deque<int> queue{from};
    seen[static_cast<std::size_t>(from)] = true;
    while (!queue.empty()) {
        const int i = queue.front();
        queue.pop_front();
        order.push_back(i);
        for (const Edge& edge : EdgesOf(asset.nodes[static_cast<std::size_t>(i)])) {
            // A node is marked when it is queued, not when it is taken out, so it enters the queue
            // once and loops come to an end.
            if (edge.target >= 0 && !seen[static_cast<std::size_t>(edge.target)]) {
                seen[static_cast<std::size_t>(edge.target)] = true;
                queue.push_back(edge.target);
            }
        }
    }
    return order;
}

// Unreachable nodes and nodes from which the conversation cannot end. Returns whether the
// tree is sound enough for the checks of what its ways call.
bool CheckShape(const ContentReader& r, const ConversationAsset& asset,
                const std::vector<WrittenNode>& nodes) {
    // Other files may already have added errors to the shared count, so only its growth during
    // this call tells whether this tree is sound.
    const std::size_t before = r.Count();
    const std::vector<int> reachable = ReachableFrom(asset, asset.start);
    std::vector<bool> reached(asset.nodes.size(), false);
    for (const int i : reachable) reached[static_cast<std::size_t>(i)] = true;
    // nodes and asset.nodes run in parallel: index i is the same node in both.
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        if (!reached[i])
            r.Error(nodes[i].place, nodes[i].name + " cannot be reached from the start");
    }

    // Spreads backwards from the end until a pass changes nothing. For a → b → end in file order,
    // the first pass marks b, the second marks a through b, and the third finds nothing new and
    // stops.
    std::vector<bool> ends(asset.nodes.size(), false);
    for (bool changed = true; changed;) {
        changed = false;
        for (std::size_t i = 0; i < asset.nodes.size(); ++i) {
            if (ends[i]) continue;
            for (const Edge& edge : EdgesOf(asset.nodes[i])) {
                if (edge.target < 0 || ends[static_cast<std::size_t>(edge.target)]) {
                    ends[i] = changed = true;
                    break;
                }
            }
        }
    }
    // Everything after a trapped node is trapped too: one error per way into a trap.
    std::vector<bool> covered(asset.nodes.size(), false);
    // Walking in breadth-first order reports the way into a trap before what lies behind it. If x
    // and y lead only to each other and the start leads to x, x is reported and y is covered.
    for (const int i : reachable) {
        const auto at = static_cast<std::size_t>(i);
        if (ends[at] || covered[at]) continue;
        r.Error(nodes[at].place, "conversation has no way to its end from " + nodes[at].name);
        for (const int j : ReachableFrom(asset, i)) covered[static_cast<std::size_t>(j)] = true;
    }
    return r.Count() == before;
}

// What a way through the conversation has called so far.
enum Called : unsigned {
    // One bit for each call, so that everything called on a way fits in one number and can be
    // compared as part of a state. Calling an action twice sets the same bit again.
    kCalledShipClose = 1u << 0,
    kCalledNextPanel = 1u << 1,
    kCalledRichAdults = 1u << 2,
    kCalledRichChildren = 1u << 3,
    kCalledRichCards = 1u << 4,
};

struct WayState {
    int node;
    // Includes the actions of the node itself, as visit applies them before the state is kept.
    unsigned called;
    int path;  // the last path set, 0 for none
    // An index into the list of states, not of nodes; -1 for the start.
    int parent;
    int choice;  // taken at the parent's node; -1 for a plain next
};

// Calls add up, but a path replaces the one before it, so the last one set on a way is what
// counts. The argument is fetched without a check, which holds because ReadAction stores a path as
// an int.
void Apply(const std::vector<ConversationAction>& actions, unsigned& called, int& path) {
    for (const ConversationAction& action : actions) {
        if (action.name == kActionShipClose) called |= kCalledShipClose;
        if (action.name == kActionNextPanel) called |= kCalledNextPanel;
        if (action.name == kActionRichAdults) called |= kCalledRichAdults;
        if (action.name == kActionRichChildren) called |= kCalledRichChildren;
        if (action.name == kActionRichCards) called |= kCalledRichCards;
        if (action.name == kActionSetPath) path = std::get<int>(action.arguments.at(0));
    }
}

// The way to a state, as the author would walk it: "arrival → harrow (choice 2) → end".
std::string Describe(const ConversationAsset& asset, const std::vector<WayState>& states, int last,
                     int lastChoice) {
    // Follows the parents back from the last state and then turns the steps round. Each state
    // keeps the choice made at its parent, so choice is always carried one step back. With harrow
    // reached by choice 1 of arrival (counted from 0) and lastChoice -1, the result is "arrival
    // (choice 2) → harrow → end".
    std::vector<std::string> steps;
    int choice = lastChoice;
    for (int i = last; i >= 0; i = states[static_cast<std::size_t>(i)].parent) {
        const WayState& state = states[static_cast<std::size_t>(i)];
        std::string step = asset.nodes[static_cast<std::size_t>(state.node)].label;
        if (choice >= 0) step += " (choice " + std::to_string(choice + 1) + ")";
        steps.push_back(step);
        choice = state.choice;
    }
    std::string out;
    for (auto it = steps.rbegin(); it != steps.rend(); ++it) out += *it + " → ";
    return out + std::string(kEnd);
}

// Every way from the start to the end must call what the conversation's kind and flags
// promise. The ways are walked as (node, what was called, path set) states, so loops end
// and each missing call is found on the shortest way that misses it.
void CheckWays(const ContentReader& r, const ConversationPair& pair, const YAML::Mark& startPlace) {
    // The Turkish tree stands for both: LoadConversation gives the English one the same targets
    // and actions.
    const ConversationAsset& asset = pair.turkish;
    struct Promise {
        unsigned bits;
        std::string_view name;
    };
    std::vector<Promise> promises;
    // NextPanel is asked of every kind, ShipArrivedPanelClose of a city only.
    if (pair.kind == "city") promises.push_back({kCalledShipClose, kActionShipClose});
    promises.push_back({kCalledNextPanel, kActionNextPanel});
    if (pair.bringsTheRich) {
        promises.push_back({kCalledRichAdults, kActionRichAdults});
        promises.push_back({kCalledRichChildren, kActionRichChildren});
        promises.push_back({kCalledRichCards, kActionRichCards});
    }
    // Path 0, for a way that sets none, is never in the list, as ReadSetsPath takes 1 to 4; such a
    // way counts as missing its path.
    const auto setsPromised = [&pair](int path) {
        return std::find(pair.setsPath.begin(), pair.setsPath.end(), path) != pair.setsPath.end();
    };

    std::vector<WayState> states;
    // Nodes, call bits and paths are all limited in number, so there are finitely many states and
    // the walk must end, even through loops.
    std::set<std::tuple<int, unsigned, int>> seen;
    const auto visit = [&](int node, unsigned called, int path, int parent, int choice) {
        // called and path are copies here, so applying the node's actions does not disturb the
        // caller's values. They are applied before the lookup, since two ways are alike only if
        // they agree after the node has run.
        Apply(asset.nodes[static_cast<std::size_t>(node)].actions, called, path);
        if (seen.insert({node, called, path}).second) {
            // The first way to a state is kept; later ones are dropped, and as the walk is
            // breadth-first they are no shorter.
            states.push_back({node, called, path, parent, choice});
        }
    };
    visit(asset.start, 0, 0, -1, -1);

    std::map<std::string_view, std::string> missing;  // the call, and the first way without it
    std::string missingPath;
    std::set<int> pathsSet;
    // states is both the queue and the record Describe reads: visit adds to it while this loop
    // runs, so the size is asked anew each round and nothing is removed.
    for (std::size_t i = 0; i < states.size(); ++i) {
        // A copy, because visit may make the vector grow and move, which would leave a reference
        // dangling.
        const WayState state = states[i];
        for (const Edge& edge : EdgesOf(asset.nodes[static_cast<std::size_t>(state.node)])) {
            unsigned called = state.called;
            int path = state.path;
            // The choice's actions come before those of the node it leads to, so if both set a
            // path, the node's wins.
            Apply(*edge.actions, called, path);
            if (edge.target >= 0) {
                visit(edge.target, called, path, static_cast<int>(i), edge.choice);
                continue;
            }
            // Reached for edges to the end only, so a path that is set and later replaced on the
            // same way does not count as set by it.
            pathsSet.insert(path);
            for (const Promise& promise : promises) {
                // The first way found to miss a call is kept; as states are taken in breadth-first
                // order, it is one with the fewest nodes.
                if ((called & promise.bits) == 0 && missing.count(promise.name) == 0) {
                    missing[promise.name] =
                        Describe(asset, states, static_cast<int>(i), edge.choice);
                }
            }
            if (!pair.setsPath.empty() && !setsPromised(path) && missingPath.empty()) {
                missingPath = Describe(asset, states, static_cast<int>(i), edge.choice);
            }
        }
    }

    // Walks the promises, not the map, so the errors come in the order the promises were made.
    for (const Promise& promise : promises) {
        if (const auto it = missing.find(promise.name); it != missing.end()) {
            r.Error(startPlace, "a way to the end does not call " + std::string(promise.name) +
                                    ": " + it->second);
        }
    }
    if (!missingPath.empty()) {
        std::string listed;
        for (const int p : pair.setsPath)
            listed += (listed.empty() ? "" : " or ") + std::to_string(p);
        r.Error(startPlace, "a way to the end does not call " + std::string(kActionSetPath) +
                                " with " + listed + ": " + missingPath);
    }
    // The opposite check: each listed path must be the final one on at least one way to the end.
    for (const int p : pair.setsPath) {
        if (pathsSet.count(p) == 0) {
            r.Error(startPlace,
                    "no way to the end sets path " + std::to_string(p) + ", which sets_path lists");
        }
    }
}

// Actions that belong only to conversations that promise them.
void CheckActionsAllowed(const ContentReader& r, const ConversationPair& pair,
                         const YAML::Mark& idPlace) {
    // Collected in a set so that a path gives one error however many actions set it, in rising
    // order.
    std::set<int> strayPaths;
    bool strayRichCards = false;
    const auto look = [&](const std::vector<ConversationAction>& actions) {
        for (const ConversationAction& action : actions) {
            if (action.name == kActionSetPath) {
                const int path = std::get<int>(action.arguments.at(0));
                // Without sets_path the list is empty, and any path set at all is stray.
                if (std::find(pair.setsPath.begin(), pair.setsPath.end(), path) ==
                    pair.setsPath.end()) {
                    strayPaths.insert(path);
                }
            }
            if (action.name == kActionRichCards && !pair.bringsTheRich) strayRichCards = true;
        }
    };
    // Looks at the actions of nodes and of choices alike, without following the ways.
    for (const ConversationNode& node : pair.turkish.nodes) {
        look(node.actions);
        for (const ConversationChoice& choice : node.choices) look(choice.actions);
    }
    for (const int path : strayPaths) {
        r.Error(idPlace, std::string(kActionSetPath) + " sets path " + std::to_string(path) +
                             ", which sets_path does not list");
    }
    if (strayRichCards) {
        r.Error(idPlace, std::string(kActionRichCards) +
                             " brings the rich; only a conversation with brings_the_rich: true "
                             "may call it");
    }
}

// ---------------------------------------------------------------------------------------

void ReadSetsPath(const ContentReader& r, const Field& field, std::vector<int>& out) {
    // Keeps the good entries in the order written and reports the others, so one bad path does not
    // hide the rest.
    const YAML::Node& list = field.value;
    if (!list.IsSequence() || list.size() == 0) {
        r.Error(field.Place(), "sets_path must be a list of paths from 1 to 4, as in [1, 2]");
        return;
    }
    for (const auto& entry : list) {
        int path = 0;
        // The path is tested for range before it is looked up, so a repeated bad entry is told as
        // bad, not as given twice.
        if (!entry.IsScalar() || !IsPlain(entry) || !ParseWhole(entry.Scalar(), path) ||
            path < kFirstPath || path > kLastPath) {
            r.Error(entry, "a path of sets_path is a whole number from 1 to 4");
        } else if (std::find(out.begin(), out.end(), path) != out.end()) {
            r.Error(entry, "sets_path lists path " + std::to_string(path) + " twice");
        } else {
            out.push_back(path);
        }
    }
}

}  // namespace

// Reads one parsed file and adds its conversation to out. The order matters: all nodes are read
// before labels are resolved, since a next may point forward, and both trees are built before the
// checks walk them. A conversation with a good, unused id is added even when it has other faults,
// so the caller must look at errors before using it.
void LoadConversation(const YAML::Node& root, const std::string& file, ContentErrors& errors,
                      ConversationLibrary& out) {
    // Texts must fit on the dialogue panel, a misspelt key is told the one meant, and the halves
    // of a pair are "the English speaker of ...".
    const ContentReader r(file, errors,
                          {.fitsOn = "the dialogue panel",
                           .suggestKeys = true,
                           .pairs = ContentReader::PairNaming::LanguageFirst});
    if (!root.IsMap()) {
        r.Error(root, "expected a conversation: a map with id, kind, start and nodes");
        return;
    }
    const Fields fields = r.Keys(
        root, {"id", "kind", "sets_path", "brings_the_rich", "start", "nodes"}, "the conversation");

    ConversationPair pair;
    // Stands in for the id's place until one is read, so that later errors always have somewhere
    // to point.
    YAML::Mark idPlace = root.Mark();
    // Becomes true for an id that is well formed and not yet in the library. Without it the rest
    // of the file is still checked, but the result is not kept.
    bool idOk = false;
    if (const auto it = fields.find("id"); it == fields.end()) {
        r.Error(root, "the conversation has no id");
    } else if (r.Text(it->second, "the id", 0, pair.id)) {
        idPlace = it->second.value.Mark();
        if (!IsId(pair.id)) {
            r.Error(idPlace, "the id " + ContentReader::Quoted(pair.id) +
                                 " may use only letters a-z, A-Z, "
                                 "digits and _");
        } else if (const auto seen = out.byId.find(pair.id); seen != out.byId.end()) {
            r.Error(idPlace, "the conversation id " + ContentReader::Quoted(pair.id) +
                                 " is already used at " + seen->second.place);
        } else {
            idOk = true;
            // Kept so that a later conversation with the same id can be told where the first one
            // is.
            pair.place = file + ":" + Line(idPlace);
        }
    }
    if (const auto it = fields.find("kind"); it == fields.end()) {
        r.Error(root, "the conversation has no kind (city or episode)");
    } else if (r.Text(it->second, "the kind", 0, pair.kind) && pair.kind != "city" &&
               pair.kind != "episode") {
        r.Error(it->second.value,
                "unknown kind " + ContentReader::Quoted(pair.kind) + " (expected city or episode)");
    }
    // The name is checked only when both of its parts are good, as a faulty one would give a wrong
    // expected name. Kind city with id harrow must be in city_harrow.yaml; the folder is not
    // compared.
    if (idOk && (pair.kind == "city" || pair.kind == "episode")) {
        // One file per conversation, named after it, so the one with a fault is easy to find.
        const std::string expected = pair.kind + "_" + pair.id + ".yaml";
        if (std::filesystem::path(file).filename() != expected) {
            r.Error(idPlace, "the conversation " + ContentReader::Quoted(pair.id) +
                                 " belongs in a file named " + expected);
        }
    }
    if (const auto it = fields.find("sets_path"); it != fields.end()) {
        ReadSetsPath(r, it->second, pair.setsPath);
    }
    if (const auto it = fields.find("brings_the_rich"); it != fields.end()) {
        const YAML::Node& flag = it->second.value;
        // A quoted "true" is a text here and is refused.
        if (!flag.IsScalar() || !IsPlain(flag) ||
            !YAML::convert<bool>::decode(flag, pair.bringsTheRich)) {
            r.Error(it->second.Place(), "brings_the_rich must be true or false");
        }
    }

    // The nodes as written.
    Soundness sound;
    // Holds an element for each entry, faulty ones too, so the position in the file, the index
    // here and the index in both trees are the same.
    std::vector<WrittenNode> nodes;
    if (const auto it = fields.find("nodes"); it == fields.end()) {
        r.Error(root, "the conversation has no nodes");
        sound.shape = false;
    } else if (!it->second.value.IsSequence() || it->second.value.size() == 0) {
        r.Error(it->second.Place(), "the nodes must be a list of at least one node");
        sound.shape = false;
    } else {
        const YAML::Node& list = it->second.value;
        for (std::size_t i = 0; i < list.size(); ++i) {
            nodes.emplace_back();
            ReadNode(r, list[i], i, sound, nodes.back());
        }
    }

    // Labels to indices.
    std::map<std::string, int> labels;
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        const WrittenNode& node = nodes[i];
        // A missing or faulty label was already reported by ReadNode.
        if (node.label.empty()) continue;
        if (node.label == kEnd) {
            r.Error(node.place,
                    ContentReader::Quoted(kEnd) + " ends a conversation and cannot be a label");
            sound.shape = false;
        } else if (const auto seen = labels.find(node.label); seen != labels.end()) {
            // The first node keeps the label, so a next that names it still resolves while the
            // second one is reported.
            r.Error(node.place, "the label " + ContentReader::Quoted(node.label) +
                                    " is used twice; it is first "
                                    "at line " +
                                    Line(nodes[static_cast<std::size_t>(seen->second)].place));
            sound.shape = false;
        } else {
            labels[node.label] = static_cast<int>(i);
        }
    }
    std::vector<std::string_view> known;
    // Views into the map's keys, used by resolve; labels must not change from here on.
    for (const auto& [label, index] : labels) known.push_back(label);
    // Turns a target into a node index. -1 stands for the end, but also for a target that was not
    // given or is unknown; the unknown one clears sound.shape, so that the checks never take a
    // mistyped label for an ending.
    const auto resolve = [&](const Target& target) {
        // Either the node has choices instead of a next, or the fault was already reported when it
        // was read.
        if (!target.given) return -1;
        if (target.label == kEnd) return -1;
        if (const auto it = labels.find(target.label); it != labels.end()) return it->second;
        const std::string near = ContentReader::Nearest(target.label, known);
        r.Error(target.place,
                "unknown label " + ContentReader::Quoted(target.label) +
                    (near.empty() ? "" : " (did you mean " + ContentReader::Quoted(near) + "?)"));
        sound.shape = false;
        return -1;
    };

    // Falls back to the id's place when the start cannot be read.
    YAML::Mark startPlace = idPlace;
    int start = -1;
    if (const auto it = fields.find("start"); it == fields.end()) {
        r.Error(root, "the conversation has no start");
        sound.shape = false;
    } else {
        Target target;
        ReadTarget(r, it->second, "the start", sound, target);
        if (target.given) {
            startPlace = target.place;
            if (target.label == kEnd) {
                r.Error(startPlace,
                        "the start must be a node's label, not " + ContentReader::Quoted(kEnd));
                sound.shape = false;
            } else {
                start = resolve(target);
            }
        }
    }

    ConversationAsset* assets[] = {&pair.turkish, &pair.english};
    for (ConversationAsset* asset : assets) {
        asset->name = pair.id;
        // An unresolved start becomes 0 instead of a negative index. The shape is already marked
        // broken in that case, so no check walks from it.
        asset->start = std::max(start, 0);
    }
    for (const WrittenNode& node : nodes) {
        // Resolved once for both languages; inside the loop below an unknown label would be
        // reported twice.
        const int next = resolve(node.next);
        // Both trees get a node in the same round, which keeps their indices equal.
        for (ConversationAsset* asset : assets) {
            const bool turkish = asset == &pair.turkish;
            ConversationNode built;
            built.label = node.label;
            built.speaker = turkish ? node.speaker.turkish : node.speaker.english;
            built.text = turkish ? node.text.turkish : node.text.english;
            built.next = next;
            built.actions = node.actions;
            asset->nodes.push_back(std::move(built));
        }
        for (const WrittenChoice& choice : node.choices) {
            const int target = resolve(choice.next);
            for (ConversationAsset* asset : assets) {
                const bool turkish = asset == &pair.turkish;
                // back() is the node just added to each tree, so its choices must be added before
                // the next node is.
                asset->nodes.back().choices.push_back(
                    {turkish ? choice.text.turkish : choice.text.english, target, choice.actions});
            }
        }
    }

    // The order of the tests matters. CheckShape uses targets as indices, so it needs a sound
    // shape; sound.actions comes after it, so that unreachable nodes and traps are reported even
    // when an action was refused. What the ways call is judged only if both hold.
    if (sound.shape && CheckShape(r, pair.turkish, nodes) && sound.actions) {
        CheckActionsAllowed(r, pair, idPlace);
        CheckWays(r, pair, startPlace);
    }
    // Taken over whatever the checks found, with the places of the names, so that they can be
    // compared with the rest of the content later.
    pair.deckUses = std::move(sound.deckUses);
    if (idOk) out.byId.emplace(pair.id, std::move(pair));
}

// Loads the .yaml files that lie directly in the conversations folder; folders inside it are not
// entered. A missing folder is reported as one error and nothing is loaded.
void LoadConversations(const std::filesystem::path& contentDir, ContentErrors& errors,
                       ConversationLibrary& out) {
    const std::filesystem::path dir = contentDir / "conversations";
    // With an error code the test for the folder does not throw; a folder that cannot be looked at
    // counts as missing.
    std::error_code ec;
    if (!std::filesystem::is_directory(dir, ec)) {
        errors.Add(dir.string(), 1, 1, "the conversations folder is missing");
        return;
    }
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
        if (entry.is_regular_file() && entry.path().extension() == ".yaml") {
            files.push_back(entry.path());
        }
    }
    // A folder lists its files in no fixed order. Sorting keeps the order of the errors the same
    // from run to run, and also decides which of two equal ids counts as the first.
    std::sort(files.begin(), files.end());
    for (const auto& path : files) {
        YAML::Node root;
        // The reader keeps a reference to this name, so it must live until LoadConversation
        // returns.
        const std::string shown = path.string();
        // A file that cannot be loaded is passed over, and the ones after it are still read.
        if (LoadYamlFile(path, shown, errors, root)) LoadConversation(root, shown, errors, out);
    }
}

}  // namespace hope
