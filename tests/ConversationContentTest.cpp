/*
 * Tests conversations at three levels: the shipped files, small texts broken on purpose, and the
 * rule list for actions. The shipped files are loaded into a library, compared language against
 * language, and then played by a real ConversationPlayer, which EveryWay restarts until the
 * choices are used up, so the checks run over complete walks. The broken texts are made mainly by
 * editing kCity, so the line and column in an expected message depend on its exact layout. Errors
 * gather in a ContentErrors object that the caller passes in, and the shipped tests assert that it
 * is empty before they use the library.
 */
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <yaml-cpp/yaml.h>

#include "content/CardContent.h"
#include "content/ConversationContent.h"
#include "platform/ConversationPlayer.h"
#include "support/TestScene.h"

namespace hope {
namespace {

namespace fs = std::filesystem;

const fs::path kShippedDir = fs::path(HOPE_SOURCE_CONTENT_DIR) / "conversations";

// Gives the names without extension, so city_test.yaml becomes city_test, the kind and id joined
// by an underscore. A directory iterator promises no order, hence the sort.
std::vector<std::string> ShippedFileStems() {
    std::vector<std::string> stems;
    for (const auto& entry : fs::directory_iterator(kShippedDir)) {
        if (entry.path().extension() == ".yaml") stems.push_back(entry.path().stem().string());
    }
    std::sort(stems.begin(), stems.end());
    return stems;
}

// Errors go to the caller's object and the library comes back even when some were found, so
// callers assert that errors is empty before they read from it.
ConversationLibrary LoadShipped(ContentErrors& errors) {
    ConversationLibrary library;
    LoadConversations(HOPE_SOURCE_CONTENT_DIR, errors, library);
    return library;
}

std::size_t ChoicePoints(const ConversationAsset& asset) {
    return static_cast<std::size_t>(
        std::count_if(asset.nodes.begin(), asset.nodes.end(),
                      [](const ConversationNode& node) { return !node.choices.empty(); }));
}

// Order counts, and so does the type of an argument: two variants that hold different alternatives
// compare unequal, so an int 90 does not match a float 90.
bool SameActions(const std::vector<ConversationAction>& a,
                 const std::vector<ConversationAction>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i].name != b[i].name || a[i].arguments != b[i].arguments) return false;
    }
    return true;
}

// ---------------------------------------------------------------------------------------
// The shipped conversations

TEST(ConversationContentTest, EveryShippedFileLoadsCleanInBothLanguages) {
    ContentErrors errors;
    const ConversationLibrary library = LoadShipped(errors);
    ASSERT_TRUE(errors.Empty()) << errors.Joined();

    const std::vector<std::string> stems = ShippedFileStems();
    // Equal counts, together with the lookup of each kind and id below, tie files and library one
    // to one: a file skipped without an error shows up as a smaller library.
    ASSERT_EQ(library.byId.size(), stems.size());
    for (const auto& [id, pair] : library.byId) {
        SCOPED_TRACE(id);
        EXPECT_NE(std::find(stems.begin(), stems.end(), pair.kind + "_" + id), stems.end());
        const ConversationAsset& tr = pair.turkish;
        const ConversationAsset& en = pair.english;
        EXPECT_EQ(tr.name, id);
        EXPECT_EQ(en.name, id);
        // start and next are node indices, so comparing them across languages makes sense only
        // because both lists hold their nodes in the same order, which the label check in the loop
        // confirms.
        EXPECT_EQ(tr.start, en.start);
        ASSERT_EQ(tr.nodes.size(), en.nodes.size());
        for (std::size_t i = 0; i < tr.nodes.size(); ++i) {
            const ConversationNode& t = tr.nodes[i];
            const ConversationNode& e = en.nodes[i];
            SCOPED_TRACE(t.label);
            EXPECT_EQ(t.label, e.label);
            EXPECT_EQ(t.next, e.next);
            EXPECT_TRUE(SameActions(t.actions, e.actions));
            EXPECT_FALSE(t.speaker.empty());
            EXPECT_FALSE(e.speaker.empty());
            // A text left in the other language is a translation that was never written.
            EXPECT_NE(t.text, e.text);
            ASSERT_EQ(t.choices.size(), e.choices.size());
            for (std::size_t c = 0; c < t.choices.size(); ++c) {
                EXPECT_EQ(t.choices[c].next, e.choices[c].next);
                EXPECT_TRUE(SameActions(t.choices[c].actions, e.choices[c].actions));
                EXPECT_NE(t.choices[c].text, e.choices[c].text);
            }
        }
    }
}

TEST(ConversationContentTest, TheFourCitiesAreWrittenAsShipArrivals) {
    ContentErrors errors;
    const ConversationLibrary library = LoadShipped(errors);
    ASSERT_TRUE(errors.Empty()) << errors.Joined();

    for (const char* id : kCityConversationIds) {
        SCOPED_TRACE(id);
        const auto it = library.byId.find(id);
        ASSERT_NE(it, library.byId.end());
        EXPECT_EQ(it->second.kind, "city");
        // The second argument picks the language, true for Turkish. Comparing addresses shows that
        // Find points into the library, so its result is valid only as long as the library is.
        EXPECT_EQ(library.Find(id, true), &it->second.turkish);
        EXPECT_EQ(library.Find(id, false), &it->second.english);

        const ConversationAsset& asset = it->second.turkish;
        EXPECT_GE(asset.nodes.size(), 5u);
        EXPECT_LE(asset.nodes.size(), 9u);
        EXPECT_GE(ChoicePoints(asset), 1u);
        EXPECT_LE(ChoicePoints(asset), 2u);
        // The harbour master brings every ship home.
        EXPECT_EQ(asset.nodes[static_cast<std::size_t>(asset.start)].speaker, "Kaptan Rıza");
    }
    EXPECT_EQ(library.Find("atlantis", true), nullptr);
}

// ---------------------------------------------------------------------------------------
// Walking every way through the shipped conversations with the real player

struct Walk {
    std::vector<std::string> shown;  // labels, in order
    std::vector<ConversationAction> actions;
    // Set by the end listener alone, so a walk that stopped at an untried choice, a loop or the
    // step limit keeps false.
    bool ended = false;
};

// Plays the conversation once for every way through it: each walk replays the choices of
// the one before and takes the next untried choice. A choice taken twice on one walk goes
// round a loop, so that walk is not followed further.
std::vector<Walk> EveryWay(const ConversationAsset& asset, bool& runaway) {
    test::TestScene t;
    auto& player = t.Object("Conversation").AddComponent<ConversationPlayer>();
    // The three callbacks hold a reference to this one object, so a new walk begins by assigning
    // over it, not by making another Walk.
    Walk current;
    player.SetActionHandler(
        [&current](const ConversationAction& a) { current.actions.push_back(a); });
    player.AddNodeListener(
        [&current](const ConversationNode& n) { current.shown.push_back(n.label); });
    player.AddEndListener([&current] { current.ended = true; });

    std::vector<Walk> walks;
    // Each entry lists the choices to replay, by index. The single empty entry starts the search:
    // it plays up to the first choice point and branches there. With a tree like the one in kCity
    // it stops at hello and leaves {1} and {0} here, and those give two walks, each through hello
    // and bye.
    std::vector<std::vector<std::size_t>> pending{{}};
    runaway = false;
    while (!pending.empty() && !runaway) {
        const std::vector<std::size_t> prefix = pending.back();
        pending.pop_back();
        // The last walk may have been left standing at a choice. Ending it before the reset means
        // that whatever the listeners record at that moment is wiped with the old walk; the other
        // way round it could mark the new one as ended.
        player.EndConversation();
        current = Walk{};
        player.StartConversation(asset);
        std::set<std::pair<std::string, std::size_t>> taken;
        std::size_t used = 0;
        for (int steps = 0; player.IsPlaying(); ++steps) {
            // Guards against nodes joined in a circle by next alone, which offer no choice for
            // taken to catch. Steps 0 to 1000 may run, so the walk is given up after 1001 moves.
            if (steps > 1000) {
                runaway = true;
                break;
            }
            const ConversationNode& node = *player.CurrentNode();
            if (node.choices.empty()) {
                player.Continue();
            } else if (used < prefix.size()) {
                taken.insert({node.label, prefix[used]});
                player.Choose(prefix[used++]);
            } else {
                // Goes from the last choice to the first, since pending is taken from its back:
                // choice 0 is then explored first. The order of the walks follows from the tree
                // alone, which lets the caller compare walk w in Turkish with walk w in English.
                // The test i-- > 0 runs the unsigned index down to 0 and then stops.
                for (std::size_t i = node.choices.size(); i-- > 0;) {
                    // A choice already taken on this walk would repeat the loop. If all choices
                    // here are taken, nothing is pushed and the way is dropped without a result.
                    if (taken.count({node.label, i}) != 0) continue;
                    std::vector<std::size_t> longer = prefix;
                    longer.push_back(i);
                    pending.push_back(std::move(longer));
                }
                break;
            }
        }
        if (current.ended) walks.push_back(current);
    }
    return walks;
}

std::vector<std::string> Names(const Walk& walk) {
    std::vector<std::string> names;
    for (const ConversationAction& a : walk.actions) names.push_back(a.name);
    return names;
}

// Adds the first argument of each call with this name, so a ship that gives 40 and later 50 counts
// as 90. std::get throws if that argument is no float and at(0) throws if there is none, so the
// name must belong to an action that takes a number.
float Sum(const Walk& walk, std::string_view action) {
    float sum = 0;
    for (const ConversationAction& a : walk.actions) {
        if (a.name == action) sum += std::get<float>(a.arguments.at(0));
    }
    return sum;
}

TEST(ConversationWalkTest, EveryWayThroughEveryShippedConversationEndsAsPromised) {
    ContentErrors errors;
    const ConversationLibrary library = LoadShipped(errors);
    ASSERT_TRUE(errors.Empty()) << errors.Joined();

    for (const auto& [id, pair] : library.byId) {
        SCOPED_TRACE(id);
        bool runawayTr = false;
        bool runawayEn = false;
        const std::vector<Walk> turkish = EveryWay(pair.turkish, runawayTr);
        const std::vector<Walk> english = EveryWay(pair.english, runawayEn);
        // A search cut short gives an incomplete list, so this comes before anything is concluded
        // from the walks.
        ASSERT_FALSE(runawayTr || runawayEn) << "a walk went on for more than 1000 steps";
        ASSERT_FALSE(turkish.empty());
        ASSERT_EQ(turkish.size(), english.size());

        std::set<std::string> seen;
        for (std::size_t w = 0; w < turkish.size(); ++w) {
            const Walk& walk = turkish[w];
            std::string way;
            for (const std::string& label : walk.shown) way += label + " ";
            SCOPED_TRACE(way);
            seen.insert(walk.shown.begin(), walk.shown.end());
            // Both languages play the same tree.
            EXPECT_EQ(walk.shown, english[w].shown);
            EXPECT_TRUE(SameActions(walk.actions, english[w].actions));
            for (const ConversationAction& a : walk.actions) {
                EXPECT_TRUE(FitsConversationActionRule(a)) << a.name;
            }

            const std::vector<std::string> names = Names(walk);
            // Gives the position of the last call, or -1 if there is none. The search runs
            // backwards: in A, B, A it finds the last A at once, rend() - it is 3, and taking 1
            // away gives index 2.
            const auto last = [&names](std::string_view name) {
                const auto it = std::find(names.rbegin(), names.rend(), name);
                return it == names.rend() ? -1 : static_cast<int>(names.rend() - it) - 1;
            };
            // The next card comes back once everything else the conversation does is done.
            ASSERT_GE(last(kActionNextPanel), 0);
            if (pair.kind == "city") {
                ASSERT_GE(last(kActionShipClose), 0);
                EXPECT_LT(last(kActionShipClose), last(kActionNextPanel));
                // A ship earns its voyage: at least its price back in stocks, or new people.
                EXPECT_TRUE(Sum(walk, kActionShipValues) >= 75 ||
                            Sum(walk, kActionShipValuesHopeAndPeople) > 0);
                // And it keeps answering once the hold is empty: every way home leaves the
                // colony something to remember or a card still to come.
                EXPECT_TRUE(last(kActionSetFlag) >= 0 || last(kActionFollowUp) >= 0);
            }
            if (!pair.setsPath.empty()) {
                // Later calls overwrite earlier ones, so the last path set is the one checked. 0
                // stands for a walk that set none, and since listed paths run from 1 to 4 it is
                // not found in setsPath.
                int path = 0;
                for (const ConversationAction& a : walk.actions) {
                    if (a.name == kActionSetPath) path = std::get<int>(a.arguments.at(0));
                }
                EXPECT_NE(std::find(pair.setsPath.begin(), pair.setsPath.end(), path),
                          pair.setsPath.end());
            }
            if (pair.bringsTheRich) {
                for (std::string_view name :
                     {kActionRichAdults, kActionRichChildren, kActionRichCards}) {
                    EXPECT_GE(last(name), 0) << name;
                }
            }
        }
        // Every node is met on some way, so nothing written is left unread.
        EXPECT_EQ(seen.size(), pair.turkish.nodes.size());
    }
}

// ---------------------------------------------------------------------------------------
// Malformed files

// A small city conversation, line by line, that the cases below break one fault at a time.
const std::string kCity =
    "id: test\n"                                                    // 1
    "kind: city\n"                                                  // 2
    "start: hello\n"                                                // 3
    "nodes:\n"                                                      // 4
    "  - label: hello\n"                                            // 5
    "    speaker: {Turkish: \"Rıza\", English: \"Rıza\"}\n"         // 6
    "    text: {Turkish: \"Merhaba.\", English: \"Hello.\"}\n"      // 7
    "    choices:\n"                                                // 8
    "      - text: {Turkish: \"Evet\", English: \"Yes\"}\n"         // 9
    "        next: bye\n"                                           // 10
    "        actions:\n"                                            // 11
    "          - ShipValues: [90]\n"                                // 12
    "      - text: {Turkish: \"Hayır\", English: \"No\"}\n"         // 13
    "        next: bye\n"                                           // 14
    "  - label: bye\n"                                              // 15
    "    speaker: {Turkish: \"Rıza\", English: \"Rıza\"}\n"         // 16
    "    text: {Turkish: \"Hoşça kal.\", English: \"Goodbye.\"}\n"  // 17
    "    next: end\n"                                               // 18
    "    actions:\n"                                                // 19
    "      - ShipArrivedPanelClose\n"                               // 20
    "      - NextPanel\n";                                          // 21

// The same as an episode that sets path 1 or 2: choice 1 sets 1, choice 2 sets 2.
std::string Episode() {
    std::string text = kCity;
    text.replace(text.find("kind: city\n"), 11, "kind: episode\nsets_path: [1, 2]\n");
    text.replace(text.find("          - ShipValues: [90]\n"), 29,
                 "          - HangiYolBelirleyici: [1]\n");
    // The search text runs on into the next node's label, because "next: bye" alone would match
    // choice 1. Just its first 17 characters are replaced, 8 spaces and "next: bye", so the line
    // break and the label stay.
    text.replace(text.find("        next: bye\n  - label: bye"), 17,
                 "        next: bye\n        actions:\n          - HangiYolBelirleyici: [2]");
    text.replace(text.find("      - ShipArrivedPanelClose\n"), 30, "");
    return text;
}

// Replaces the first match only, so a pattern that occurs twice needs enough text around it to
// pick the right one. If the pattern is missing the test fails, and the unchanged text is returned
// rather than handing npos to replace, which would throw.
std::string Edited(std::string text, const std::string& from, const std::string& to) {
    const auto at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

// Three lines without next, choices or actions; the caller supplies the rest. LABEL is replaced
// once and lies at column 12, which is where the label errors below point.
const std::string kNode =
    "  - label: LABEL\n"
    "    speaker: {Turkish: \"Rıza\", English: \"Rıza\"}\n"
    "    text: {Turkish: \"Bir.\", English: \"One.\"}\n";

// A node of its own, appended after line 21.
std::string ExtraNode(const std::string& label, const std::string& rest) {
    return Edited(kNode, "LABEL", label) + rest;
}

// An ending that makes both calls a city must make, so a node that uses it adds no complaint about
// missing calls to the fault under test.
const std::string kClose =
    "    next: end\n"
    "    actions:\n"
    "      - ShipArrivedPanelClose\n"
    "      - NextPanel\n";

std::vector<std::string> Load(const std::string& text, const std::string& file) {
    ContentErrors errors;
    ConversationLibrary library;
    // The text is parsed from memory; file is just the name that errors carry and that is checked
    // against kind and id. YAML::Load throws on broken syntax and nothing here catches it, so the
    // texts passed in must at least parse.
    LoadConversation(YAML::Load(text), file, errors, library);
    return errors.Lines();
}

TEST(ConversationFilesTest, EachFaultIsReportedAtItsPlace) {
    // The error for an unknown action spells out the whole list in this order, so a new action has
    // to be added here too.
    const std::string actions =
        "HangiYolBelirleyici, ShipValues, ShipValuesHopeAndPeople, ZenginleringelişiAdult, "
        "ZenginleringelişiChild, lessFood, AddPanelToZenginlerPanels, NextPanel, "
        "ShipArrivedPanelClose, SetFlag, ClearFlag, FollowUp";
    // One character over the limit: the limit is 260, as the expected message shows, and this text
    // has 261.
    const std::string long_(kMaxConversationTextLength + 1, 'a');
    struct Case {
        const char* name;
        std::string text;
        // Errors in the order they are reported, which need not be the order of lines: the
        // misspelt key gives 8:5 before 5:12. Empty means the text must load without any.
        std::vector<std::string> expected;  // after "city_test.yaml:"
        const char* file = "city_test.yaml";
    };
    // Places count from 1 and point at the faulty part. In the ShipValues line, ten spaces and "-
    // " put the name at column 13, the bracket at 25 and the argument at 26. Columns count bytes:
    // the ş and ç of "Hoşça" take two each in UTF-8, so the long English text starts at 46, not
    // 44. Faults about a whole way are placed at the label after start, 3:8 in a city and 4:8 in
    // an episode, whose sets_path line pushes it down.
    const Case cases[] = {
        {"a good city", kCity, {}},
        {"a good episode", Episode(), {}, "episode_test.yaml"},
        // Actions
        {"a misspelt action",
         Edited(kCity, "ShipValues: [90]", "ShipValue: [90]"),
         {"12:13: error: unknown action \"ShipValue\" (did you mean ShipValues?)"}},
        {"an action off the list",
         Edited(kCity, "ShipValues: [90]", "OpenTheVault: [90]"),
         {"12:13: error: unknown action \"OpenTheVault\" (the actions are " + actions + ")"}},
        {"a word for a number",
         Edited(kCity, "ShipValues: [90]", "ShipValues: [two]"),
         {"12:26: error: ShipValues takes a number from -1000 to 1000, not \"two\""}},
        {"a quoted number",
         Edited(kCity, "ShipValues: [90]", "ShipValues: [\"90\"]"),
         {"12:26: error: ShipValues takes a number from -1000 to 1000, not the text \"90\""}},
        {"a number no ship brings",
         Edited(kCity, "ShipValues: [90]", "ShipValues: [1e9]"),
         {"12:26: error: ShipValues takes a number from -1000 to 1000, not \"1e9\""}},
        {"a number that is none",
         Edited(kCity, "ShipValues: [90]", "ShipValues: [.nan]"),
         {"12:26: error: ShipValues takes a number from -1000 to 1000, not \".nan\""}},
        {"stock taken away",
         Edited(kCity, "ShipValues: [90]", "ShipValues: [-10]"),
         {"12:26: error: ShipValues may only give: taking from the stores could leave one below "
          "nothing, and then no card could be paid"}},
        {"a path in words",
         Edited(kCity, "ShipValues: [90]", "HangiYolBelirleyici: [two]"),
         {"12:35: error: HangiYolBelirleyici takes a whole number from 1 to 4, not \"two\""}},
        {"a path with a fraction",
         Edited(kCity, "ShipValues: [90]", "HangiYolBelirleyici: [1.5]"),
         {"12:35: error: HangiYolBelirleyici takes a whole number from 1 to 4, not \"1.5\""}},
        {"a path beyond the four",
         Edited(kCity, "ShipValues: [90]", "HangiYolBelirleyici: [5]"),
         {"12:35: error: HangiYolBelirleyici takes a whole number from 1 to 4, not \"5\""}},
        {"two arguments for one",
         Edited(kCity, "ShipValues: [90]", "ShipValues: [90, 10]"),
         {"12:25: error: ShipValues takes 1 argument, not 2"}},
        {"an argument for none",
         Edited(kCity, "      - NextPanel\n", "      - NextPanel: [1]\n"),
         {"21:20: error: NextPanel takes no arguments, not 1"}},
        {"a missing argument",
         Edited(kCity, "ShipValues: [90]", "ShipValues"),
         {"12:13: error: ShipValues takes 1 argument, not 0"}},
        {"arguments that are no list",
         Edited(kCity, "ShipValues: [90]", "ShipValues: 90"),
         {"12:25: error: the arguments of ShipValues must be a list, as in ShipValues: [40]"}},
        {"an action with two names",
         Edited(kCity, "- ShipValues: [90]", "- {ShipValues: [90], NextPanel: []}"),
         {"12:13: error: an action is written as its name, or as Name: [arguments]"}},
        // Labels and shape
        {"an unknown label",
         Edited(kCity, "        next: bye\n  - label", "        next: by\n  - label"),
         {"14:15: error: unknown label \"by\" (did you mean \"bye\"?)"}},
        {"an unknown start",
         Edited(kCity, "start: hello", "start: welcome"),
         {"3:8: error: unknown label \"welcome\""}},
        {"end as a label",
         kCity + ExtraNode("end", kClose),
         {"22:12: error: \"end\" ends a conversation and cannot be a label"}},
        {"a label used twice",
         kCity + ExtraNode("bye", kClose),
         {"22:12: error: the label \"bye\" is used twice; it is first at line 15"}},
        {"a node nobody reaches",
         kCity + ExtraNode("lost", kClose),
         {"22:12: error: node \"lost\" cannot be reached from the start"}},
        {"a loop without a way out",
         Edited(kCity, "        next: bye\n  - label", "        next: circle\n  - label") +
             ExtraNode("circle", "    next: round\n") + ExtraNode("round", "    next: circle\n"),
         {"22:12: error: conversation has no way to its end from node \"circle\""}},
        {"a node with next and choices",
         Edited(kCity, "    next: end\n", "    next: end\n    choices: []\n"),
         {"15:12: error: node \"bye\" has both next and choices; it takes one of them",
          "19:14: error: node \"bye\" has 0 choices; a node offers 2 to 4"}},
        {"a node with neither",
         Edited(kCity, "    next: end\n", ""),
         {"15:12: error: node \"bye\" has neither next nor choices"}},
        {"a single choice",
         Edited(kCity, "      - text: {Turkish: \"Hayır\", English: \"No\"}\n        next: bye\n",
                ""),
         {"9:7: error: node \"hello\" has 1 choice; a node offers 2 to 4"}},
        {"a misspelt key",
         Edited(kCity, "    choices:", "    choises:"),
         {"8:5: error: unknown key \"choises\" in node \"hello\" (did you mean \"choices\"?)",
          "5:12: error: node \"hello\" has neither next nor choices"}},
        {"a key off the list",
         Edited(kCity, "kind: city\n", "kind: city\nmusic: waltz\n"),
         {"3:1: error: unknown key \"music\" in the conversation (expected id, kind, sets_path, "
          "brings_the_rich, start, nodes)"}},
        // Texts
        {"a missing English text",
         Edited(kCity, "{Turkish: \"Hoşça kal.\", English: \"Goodbye.\"}",
                "{Turkish: \"Hoşça kal.\"}"),
         {"17:11: error: the text of node \"bye\" has no English text"}},
        {"an empty Turkish choice",
         Edited(kCity, "{Turkish: \"Evet\", English: \"Yes\"}",
                "{Turkish: \"\", English: \"Yes\"}"),
         {"9:25: error: the Turkish text of choice 1 of node \"hello\" is empty"}},
        {"a text too long for the panel",
         Edited(kCity, "English: \"Goodbye.\"", "English: \"" + long_ + "\""),
         {"17:46: error: the English text of node \"bye\" is 261 characters long; at most "
          "260 fit on the dialogue panel"}},
        // What every way must call
        {"a city branch without the next card",
         Edited(kCity, "        next: bye\n  - label", "        next: stay\n  - label") +
             ExtraNode("stay", "    next: end\n    actions:\n      - ShipArrivedPanelClose\n"),
         {"3:8: error: a way to the end does not call NextPanel: hello (choice 2) → stay → "
          "end"}},
        {"a city that never closes the mission",
         Edited(kCity, "      - ShipArrivedPanelClose\n", ""),
         {"3:8: error: a way to the end does not call ShipArrivedPanelClose: hello (choice 1) "
          "→ bye → end"}},
        {"an episode branch that sets no path",
         Edited(Episode(), "          - HangiYolBelirleyici: [2]", "          - ShipValues: [5]"),
         {"4:8: error: a way to the end does not call HangiYolBelirleyici with 1 or 2: hello "
          "(choice 2) → bye → end",
          "4:8: error: no way to the end sets path 2, which sets_path lists"},
         "episode_test.yaml"},
        {"an episode that sets a path it does not list",
         Edited(Episode(), "HangiYolBelirleyici: [2]", "HangiYolBelirleyici: [3]"),
         {"1:5: error: HangiYolBelirleyici sets path 3, which sets_path does not list",
          "4:8: error: a way to the end does not call HangiYolBelirleyici with 1 or 2: hello "
          "(choice 2) → bye → end",
          "4:8: error: no way to the end sets path 2, which sets_path lists"},
         "episode_test.yaml"},
        {"the rich who bring no children",
         Edited(Episode(), "sets_path: [1, 2]\n", "sets_path: [1, 2]\nbrings_the_rich: true\n") +
             "      - ZenginleringelişiAdult: [20]\n      - AddPanelToZenginlerPanels\n",
         {"5:8: error: a way to the end does not call ZenginleringelişiChild: hello (choice 1) "
          "→ bye → end"},
         "episode_test.yaml"},
        {"the rich brought by a city",
         kCity + "      - AddPanelToZenginlerPanels\n",
         {"1:5: error: AddPanelToZenginlerPanels brings the rich; only a conversation with "
          "brings_the_rich: true may call it"}},
        // The conversation's own keys
        {"an unknown kind",
         Edited(kCity, "kind: city", "kind: ballad"),
         {"2:7: error: unknown kind \"ballad\" (expected city or episode)"}},
        {"a file named after another id",
         kCity,
         {"1:5: error: the conversation \"test\" belongs in a file named city_test.yaml"},
         "city_other.yaml"},
        {"a path list with a path of its own",
         Edited(Episode(), "sets_path: [1, 2]", "sets_path: [1, 2, 7]"),
         {"3:19: error: a path of sets_path is a whole number from 1 to 4"},
         "episode_test.yaml"},
        {"a flag that is no flag",
         Edited(kCity, "kind: city\n", "kind: city\nbrings_the_rich: perhaps\n"),
         {"3:18: error: brings_the_rich must be true or false"}},
        {"no conversation at all",
         "- one\n- two\n",
         {"1:1: error: expected a conversation: a map with id, kind, start and nodes"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> expected;
        // The parentheses matter: c.file is a plain char pointer, and adding ":" to it directly
        // would not compile.
        for (const std::string& line : c.expected) expected.push_back(c.file + (":" + line));
        EXPECT_EQ(Load(c.text, c.file), expected);
    }
}

TEST(ConversationFilesTest, ResolvesLabelsAndTypesArgumentsInBothLanguages) {
    // The start is the last node of the file, so its index is not simply 0.
    const std::string moved =
        Edited(Episode(), "start: hello", "start: first") + ExtraNode("first", "    next: hello\n");
    ContentErrors errors;
    ConversationLibrary library;
    LoadConversation(YAML::Load(moved), "episode_test.yaml", errors, library);
    ASSERT_TRUE(errors.Empty()) << errors.Joined();

    const ConversationPair& pair = library.byId.at("test");
    EXPECT_EQ(pair.kind, "episode");
    EXPECT_EQ(pair.setsPath, (std::vector<int>{1, 2}));
    EXPECT_FALSE(pair.bringsTheRich);
    // File and line of the id, the same form in which the duplicate error of the folder test names
    // the first owner.
    EXPECT_EQ(pair.place, "episode_test.yaml:1");
    for (const ConversationAsset* asset : {&pair.turkish, &pair.english}) {
        EXPECT_EQ(asset->name, "test");
        ASSERT_EQ(asset->nodes.size(), 3u);
        EXPECT_EQ(asset->start, 2);
        EXPECT_EQ(asset->nodes[2].next, 0);
        ASSERT_EQ(asset->nodes[0].choices.size(), 2u);
        EXPECT_EQ(asset->nodes[0].choices[0].next, 1);
        EXPECT_EQ(asset->nodes[0].choices[1].next, 1);
        // The label end becomes -1, which is no valid index, so it must be tested for before next
        // is used on nodes.
        EXPECT_EQ(asset->nodes[1].next, -1);
        ASSERT_EQ(asset->nodes[0].choices[1].actions.size(), 1u);
        const ConversationAction& path = asset->nodes[0].choices[1].actions[0];
        EXPECT_EQ(path.name, "HangiYolBelirleyici");
        // A path is stored as an int; the 90 at the end of this test is stored as a float although
        // the file has no decimal point. The rule for the action decides the type, not the way the
        // number is written.
        EXPECT_EQ(path.arguments, (std::vector<ActionArgument>{2}));
        ASSERT_EQ(asset->nodes[1].actions.size(), 1u);
        EXPECT_EQ(asset->nodes[1].actions[0].name, "NextPanel");
        EXPECT_TRUE(asset->nodes[1].actions[0].arguments.empty());
    }
    EXPECT_EQ(pair.turkish.nodes[0].speaker, "Rıza");
    EXPECT_EQ(pair.turkish.nodes[0].text, "Merhaba.");
    EXPECT_EQ(pair.english.nodes[0].text, "Hello.");
    EXPECT_EQ(pair.turkish.nodes[0].choices[1].text, "Hayır");
    EXPECT_EQ(pair.english.nodes[0].choices[1].text, "No");

    ConversationLibrary city;
    LoadConversation(YAML::Load(kCity), "city_test.yaml", errors, city);
    ASSERT_TRUE(errors.Empty()) << errors.Joined();
    const ConversationAction& reward = city.byId.at("test").english.nodes[0].choices[0].actions[0];
    EXPECT_EQ(reward.arguments, (std::vector<ActionArgument>{90.0f}));
}

// Gives a test a real folder to load from. Process id and test name make the path differ between
// tests and between processes running at the same time, so parallel runs do not read each other's
// files.
class ConversationFolderTest : public ::testing::Test {
  protected:
    fs::path root;

    void SetUp() override {
        root = fs::temp_directory_path() /
               ("hope-conversations-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(root / "conversations");
    }
    // remove_all accepts a path that is already gone, so a test may delete the conversations
    // folder itself.
    void TearDown() override { fs::remove_all(root); }

    void Write(const std::string& name, const std::string& text) const {
        std::ofstream out(root / "conversations" / name, std::ios::binary);
        out << text;
    }
};

TEST_F(ConversationFolderTest, ReadsEveryYamlFileInNameOrderAndReportsEachFault) {
    Write("city_test.yaml", kCity);
    Write("episode_test.yaml", Episode());  // the same id, under another kind
    Write("city_broken.yaml", "id: broken\nkind: [city\n");
    Write("README.md", "Not a conversation.\n");
    Write("episode_second.yaml", Edited(Episode(), "id: test", "id: second"));

    ContentErrors errors;
    ConversationLibrary library;
    LoadConversations(root, errors, library);
    const std::string dir = (root / "conversations").string() + "/";
    // In name order the files are city_broken, city_test, episode_second and episode_test;
    // README.md is passed over for its extension. So the syntax error comes first, city_test
    // claims the id, and episode_test is the one refused.
    ASSERT_EQ(errors.Count(), 2u) << errors.Joined();
    // rfind with position 0 tests for a prefix; the rest of the line is the parser's own wording
    // and is left open.
    EXPECT_EQ(errors.Lines()[0].rfind(dir + "city_broken.yaml:3:1: error: ", 0), 0u)
        << errors.Lines()[0];
    EXPECT_EQ(errors.Lines()[1], dir +
                                     "episode_test.yaml:1:5: error: the conversation id "
                                     "\"test\" is already used at " +
                                     dir + "city_test.yaml:1");
    ASSERT_EQ(library.byId.size(), 2u);
    EXPECT_EQ(library.byId.at("test").kind, "city");
    EXPECT_NE(library.Find("second", false), nullptr);
}

TEST_F(ConversationFolderTest, AMissingFolderIsAnError) {
    fs::remove_all(root / "conversations");
    ContentErrors errors;
    ConversationLibrary library;
    LoadConversations(root, errors, library);
    // The error names the folder itself, at 1:1 since there is no line to point to.
    EXPECT_EQ(errors.Lines(), std::vector<std::string>{(root / "conversations").string() +
                                                       ":1:1: error: the conversations folder "
                                                       "is missing"});
    EXPECT_TRUE(library.byId.empty());
}

// ---------------------------------------------------------------------------------------
// The list the game's dispatcher checks against

TEST(ConversationActionRulesTest, OnlyListedActionsWithTheirArgumentsFit) {
    // Kinds are not converted: a path of 1.0f and a stock of int 90 are both refused. A stock of
    // -10 fits here although the loader reports it in a file, so the ban on taking stock belongs
    // to loading, not to these rules. SetFlag takes one name or two but not none, and FollowUp
    // needs a name and a whole number, of which 12 fits and 0 does not.
    const struct {
        ConversationAction action;
        bool fits;
    } cases[] = {
        {{"HangiYolBelirleyici", {1}}, true},
        {{"HangiYolBelirleyici", {4}}, true},
        {{"HangiYolBelirleyici", {0}}, false},
        {{"HangiYolBelirleyici", {5}}, false},
        {{"HangiYolBelirleyici", {1.0f}}, false},
        {{"HangiYolBelirleyici", {}}, false},
        {{"ShipValues", {90.0f}}, true},
        {{"ShipValues", {-10.0f}}, true},
        {{"ShipValues", {90}}, false},
        {{"ShipValues", {std::string("90")}}, false},
        {{"ShipValuesHopeAndPeople", {8.0f}}, true},
        {{"ZenginleringelişiAdult", {20.0f}}, true},
        {{"ZenginleringelişiChild", {6.0f}}, true},
        {{"ZenginleringelişiChild", {6.0f, 1.0f}}, false},
        {{"lessFood", {}}, true},
        {{"AddPanelToZenginlerPanels", {}}, true},
        {{"NextPanel", {}}, true},
        {{"NextPanel", {1.0f}}, false},
        {{"ShipArrivedPanelClose", {}}, true},
        {{"SetFlag", {std::string("harrow_loan_taken")}}, true},
        {{"SetFlag", {std::string("a"), std::string("b")}}, true},
        {{"SetFlag", {}}, false},
        {{"SetFlag", {std::string("Harrow Loan")}}, false},
        {{"ClearFlag", {std::string("harrow_loan_taken")}}, true},
        {{"ClearFlag", {1}}, false},
        {{"FollowUp", {std::string("harrow_thanks"), 12}}, true},
        {{"FollowUp", {std::string("harrow_thanks"), 0}}, false},
        {{"FollowUp", {std::string("harrow_thanks"), 12.0f}}, false},
        {{"FollowUp", {std::string("harrow_thanks")}}, false},
        {{"OpenTheVault", {}}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.action.name);
        EXPECT_EQ(FitsConversationActionRule(c.action), c.fits);
    }
    // The same twelve names are spelled out in the unknown action message above, so a new rule
    // changes both tests.
    EXPECT_EQ(ConversationActionRules().size(), 12u);
    ASSERT_NE(FindConversationActionRule("ShipValues"), nullptr);
    EXPECT_EQ(FindConversationActionRule("ShipValues")->arguments,
              std::vector<ActionArgumentKind>{ActionArgumentKind::Number});
    EXPECT_EQ(FindConversationActionRule("shipvalues"), nullptr);
}

TEST(ConversationContentTest, AnActionsOneNumberIsReadAsAFloatFromEitherKindOfNumber) {
    struct Case {
        ConversationAction action;
        bool read;
        float number;  // what is read, or what stays when nothing is
    };
    // Two numbers are refused as well as none, and a text is not parsed even if it looks like a
    // number. The int 2 is converted to 2.0.
    const Case cases[] = {
        {{"ShipValues", {-10.5f}}, true, -10.5f},
        {{"HangiYolBelirleyici", {2}}, true, 2.0f},
        {{"ShipValues", {std::string("90")}}, false, 7.0f},
        {{"ZenginleringelişiChild", {6.0f, 1.0f}}, false, 7.0f},
        {{"lessFood", {}}, false, 7.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action.name);
        // A value none of the cases contains, so finding 7 afterwards shows that a refused action
        // left the caller's variable alone.
        float number = 7.0f;
        EXPECT_EQ(ActionNumber(c.action, number), c.read);
        EXPECT_EQ(number, c.number);
    }
}

}  // namespace
}  // namespace hope
