/*
 * Checks cards, conversations and people against one another and adds an error for each
 * contradiction, leaving the content itself unchanged. CheckDeckRules first indexes flags and
 * cards, then gathers what the conversations set, clear and schedule. It tests each card's own
 * conditions, marks the faulty ones, and grows the set of cards that can come from those sources.
 * A last pass words the errors for the cards left out and looks for events that could repeat. The
 * passes must keep this order, because later ones read the marks and sets filled earlier. The day
 * functions turn episodes into the bounds the condition tests use.
 */
#include "content/DeckRules.h"

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "content/ContentReader.h"

namespace hope {

namespace {

// The days the story's episodes come on, and whether every game plays them or only one path.
struct EpisodeDay {
    // Matched against the conversation's id. An episode renamed in the content but not here finds
    // no entry and counts as day 0.
    const char* id;
    int day;
    // Read by LastDayOfNoPath alone: an episode that only some games play cannot end path 0 for
    // all of them.
    bool everyPath;
};
constexpr EpisodeDay kEpisodes[] = {
    {"first", 30, true},      {"second1", 70, false},   {"third1", 110, false},
    {"third2", 110, false},   {"fourth1", 150, true},   {"fifth1", 190, false},
    {"fifth2", 190, false},   {"sixth1", 240, true},    {"seventh1", 300, false},
    {"seventh2", 300, false}, {"seventh3", 300, false}, {"seventh4", 300, false},
};

// Gives 0 for whatever the table does not hold. Callers take the smallest day, so such a
// conversation makes its path, or the rich, possible from the start, and the day checks then let
// more cards through, not fewer.
int EpisodeDayOf(const ConversationPair& pair) {
    if (pair.kind != "episode") return 0;  // a ship can come home any day
    for (const EpisodeDay& episode : kEpisodes) {
        if (pair.id == episode.id) return episode.day;
    }
    return 0;
}

// Working state for one card during a single check. The content pointer leads into the caller's
// deck, so an entry must not outlive it.
struct Card {
    const CardContent* content;
    bool reported = false;  // a fault of its own already keeps it from being drawn
    // Set by the growing loop and not taken back. A card with a reported fault stays false here.
    bool reachable = false;
};

std::string Q(const std::string& text) {
    return ContentReader::Quoted(text);
}

// Who sets, clears and schedules what: conversations always count, cards only once they can
// be drawn themselves.
struct Sources {
    // The two conversation sets are filled from conversations, or filled whole when there is no
    // story. clearedAnywhere also takes the clears of each card's options, whether or not that
    // card can be drawn.
    std::set<std::string> setByConversation, clearedAnywhere, scheduledByConversation;
};

}  // namespace

// Takes the smallest day among the conversations that set the path: if "second1" (70) and
// "fourth1" (150) both set it, the answer is 70. The -1 start means none found yet, so callers
// must test for it before comparing days.
int FirstDayOfPath(const ConversationLibrary& conversations, int path) {
    if (path == 0) return 0;
    int first = -1;
    for (const auto& [id, pair] : conversations.byId) {
        if (std::find(pair.setsPath.begin(), pair.setsPath.end(), path) == pair.setsPath.end()) {
            continue;
        }
        const int day = EpisodeDayOf(pair);
        if (first < 0 || day < first) first = day;
    }
    return first;
}

// A conversation that is not an episode counts as day 0, so one ship conversation that brings the
// rich makes the answer 0 whatever the episodes say.
int FirstDayOfTheRich(const ConversationLibrary& conversations) {
    int first = -1;
    for (const auto& [id, pair] : conversations.byId) {
        if (!pair.bringsTheRich) continue;
        const int day = EpisodeDayOf(pair);
        if (first < 0 || day < first) first = day;
    }
    return first;
}

// Walks the table rather than the library, so an episode absent from the content is passed over.
// If "first" and "fourth1" both set a path, the smaller day, 30, wins.
int LastDayOfNoPath(const ConversationLibrary& conversations) {
    int last = kNoLastDay;
    for (const EpisodeDay& episode : kEpisodes) {
        const auto it = conversations.byId.find(episode.id);
        if (episode.everyPath && it != conversations.byId.end() && !it->second.setsPath.empty()) {
            last = std::min(last, episode.day);
        }
    }
    return last;
}

void CheckDeckRules(const CardDeckContent& deck, const ConversationLibrary& conversations,
                    const PeopleContent& people, ContentErrors& errors) {
    std::set<std::string> known;
    // These views point into the strings of known, so known must not lose a name while flagKnown
    // is in use.
    std::vector<std::string_view> knownNames;
    for (const NamedAt& flag : deck.flags) known.insert(flag.name);
    for (const std::string& name : known) knownNames.push_back(name);
    std::map<std::string, Card> cards;
    std::vector<Card*> order;
    for (const auto* group : {&deck.base, &deck.rich, &deck.childLabour, &deck.extraWork}) {
        for (const CardContent& card : *group) {
            // The first card with an id stands for it. A later duplicate, or a card without an id,
            // is left out of the checks below.
            if (card.id.empty() || cards.count(card.id) != 0) continue;
            // Map nodes do not move when others are inserted, so the pointers in order stay good
            // while cards grows. order keeps the deck's sequence, and with it the sequence of the
            // errors, where the map would sort by id.
            order.push_back(&(cards[card.id] = Card{&card}));
        }
    }

    // Adds an error on each failed call, so a call is both the test and the report. Call it once
    // for each place a flag is named, or the same fault is listed twice.
    const auto flagKnown = [&](const NamedAt& flag) {
        if (known.count(flag.name) != 0) return true;
        const std::string near = ContentReader::Nearest(flag.name, knownNames);
        errors.Add(flag.place, "unknown flag " + Q(flag.name) +
                                   (near.empty() ? "; declare it under flags: in a card file"
                                                 : " (did you mean " + Q(near) + "?)"));
        return false;
    };
    const auto cardKnown = [&](const NamedAt& card) {
        if (cards.count(card.name) != 0) return true;
        errors.Add(card.place, "the follow-up card " + Q(card.name) + " is in no card file");
        return false;
    };

    Sources sources;
    for (const auto& [id, pair] : conversations.byId) {
        for (const ConversationDeckUse& use : pair.deckUses) {
            // A follow-up names a card, while any other action names a flag. Unknown names are
            // reported and kept out of the sources, so they cannot make a card look reachable.
            if (use.action == kActionFollowUp) {
                if (cardKnown(use.name)) sources.scheduledByConversation.insert(use.name.name);
            } else if (flagKnown(use.name)) {
                (use.action == kActionSetFlag ? sources.setByConversation : sources.clearedAnywhere)
                    .insert(use.name.name);
            }
        }
    }

    // A content without its story (a test's, that plays cards and nothing else) cannot
    // tell which paths, flags and follow-ups the story would bring: what it would, it may.
    const bool story = std::any_of(conversations.byId.begin(), conversations.byId.end(),
                                   [](const auto& pair) { return pair.second.kind == "episode"; });
    // With every known flag settable and every card scheduled, the growing loop finds no fault in
    // flags or follow-ups. Unknown names are still reported.
    if (!story) {
        for (const std::string& flag : known) {
            sources.setByConversation.insert(flag);
            sources.clearedAnywhere.insert(flag);
        }
        for (const Card* entry : order) sources.scheduledByConversation.insert(entry->content->id);
    }
    const int noPathEnds = LastDayOfNoPath(conversations);
    for (Card* entry : order) {
        const CardContent& card = *entry->content;
        const CardConditions& when = card.when;
        bool faulty = false;
        for (const auto* list : {&when.flags, &when.notFlags}) {
            // flagKnown stands first so that it runs for each flag. With faulty first, the ||
            // would stop calling it after one fault and later unknown flags would go unreported.
            for (const NamedAt& flag : *list) faulty = !flagKnown(flag) || faulty;
        }
        for (const CardOption& option : card.options) {
            // The results are dropped on purpose: an unknown flag or follow-up in an option is an
            // error, but it does not keep the card from being drawn, so faulty stays as it is.
            for (const auto* list : {&option.sets, &option.clears}) {
                for (const NamedAt& flag : *list) flagKnown(flag);
            }
            for (const NamedAt& flag : option.clears) sources.clearedAnywhere.insert(flag.name);
            if (!option.followUp.card.name.empty()) cardKnown(option.followUp.card);
        }
        // Condition errors point at the conditions when the card has them, otherwise at the card
        // itself.
        const ContentPlace& at = when.given ? when.place : card.place;
        const std::string never = "the card " + Q(card.id) + " can never be drawn: ";

        if (card.group == "rich" && when.rich == 0) {
            errors.Add(at, never + "its cards come with the rich, and it wants them not yet come");
            faulty = true;
        } else if (card.group == "rich" || when.rich == 1) {
            // A content with no conversation that brings the rich (a test's, without its
            // story) is told nothing here: it is the days that can be wrong.
            const int richFrom = FirstDayOfTheRich(conversations);
            // The last day counts as a day on which the card can come. If the rich first come on
            // day 70, a card ending on 69 is at fault and one ending on 70 is not.
            if (richFrom >= 0 && when.lastDay < richFrom) {
                errors.Add(at, never + "it wants the rich, who come on day " +
                                   std::to_string(richFrom) + " at the earliest");
                faulty = true;
            }
        }
        // The paths the card allows that can be the colony's on one of its days.
        std::vector<int> paths;
        for (int path = 0; path <= 4; ++path) {
            const bool allowed =
                when.paths.empty() ||
                std::find(when.paths.begin(), when.paths.end(), path) != when.paths.end();
            const int first = FirstDayOfPath(conversations, path);
            // Path 0 is compared strictly, because on the episode's own day a path is already set:
            // with noPathEnds at 30, a card starting on day 29 can still meet path 0 and one
            // starting on day 30 cannot. For the other paths the first day itself is enough, and
            // first >= 0 drops those that no conversation sets.
            const bool possible = !story || (path == 0 ? when.firstDay < noPathEnds
                                                       : first >= 0 && first <= when.lastDay);
            if (allowed && possible) paths.push_back(path);
        }
        // Reported only when the card names paths itself, since the message speaks of its paths.
        if (paths.empty() && !when.paths.empty()) {
            errors.Add(at, never + "the story is on none of its paths on any of its days");
            faulty = true;
        }
        for (const NamedAt& who : when.present) {
            if (who.name != kLeader && people.Find(who.name) == nullptr) {
                errors.Add(who.place,
                           Q(who.name) + " is not a character of people.yaml, nor the leader");
                faulty = true;
                continue;
            }
            // Presence on the card's first day, on one of the possible paths, is enough. When
            // paths is empty this is false for everyone, which is why the test below asks for a
            // path first and does not blame the person for it.
            const bool somewhere = std::any_of(paths.begin(), paths.end(), [&](int path) {
                return people.Present(who.name, path, when.firstDay);
            });
            if (!paths.empty() && !somewhere) {
                errors.Add(who.place, never + Q(who.name) +
                                          " has left the colony on its paths by its first day");
                faulty = true;
            }
        }
        // Marks the card for both later passes: it is not grown from, and it gets no second "can
        // never be drawn" error.
        entry->reported = faulty;
    }

    // Which cards can come at all: those whose follow-ups and flags have a source that can
    // happen, grown until nothing changes, so a chain hanging on a card that never comes is
    // found however long it is.
    std::set<std::string> setByCard, scheduledByCard;
    // Each round but the last marks at least one more card, so the loop ends. Say C comes only
    // after B, B needs a flag that A sets, and the order is C, B, A: the rounds mark A, then B,
    // then C, and the fourth changes nothing.
    for (bool grew = true; grew;) {
        grew = false;
        for (Card* entry : order) {
            if (entry->reachable || entry->reported) continue;
            const CardContent& card = *entry->content;
            const bool scheduled = !card.followUpOnly ||
                                   sources.scheduledByConversation.count(card.id) != 0 ||
                                   scheduledByCard.count(card.id) != 0;
            const bool flagsSet = std::all_of(
                card.when.flags.begin(), card.when.flags.end(), [&](const NamedAt& flag) {
                    return sources.setByConversation.count(flag.name) != 0 ||
                           setByCard.count(flag.name) != 0;
                });
            if (!scheduled || !flagsSet) continue;
            entry->reachable = true;
            grew = true;
            for (const CardOption& option : card.options) {
                for (const NamedAt& flag : option.sets) setByCard.insert(flag.name);
                if (!option.followUp.card.name.empty()) {
                    scheduledByCard.insert(option.followUp.card.name);
                }
            }
        }
    }

    // Unlike setByCard and scheduledByCard, these take in the cards that cannot come. The
    // difference between the two tells "nothing sets it" from "only cards that can never be drawn
    // set it".
    std::set<std::string> setAnywhere = sources.setByConversation;
    std::set<std::string> scheduledAnywhere = sources.scheduledByConversation;
    for (const Card* entry : order) {
        for (const CardOption& option : entry->content->options) {
            for (const NamedAt& flag : option.sets) setAnywhere.insert(flag.name);
            if (!option.followUp.card.name.empty()) {
                scheduledAnywhere.insert(option.followUp.card.name);
            }
        }
    }
    for (const Card* entry : order) {
        const CardContent& card = *entry->content;
        const std::string never = "the card " + Q(card.id) + " can never be drawn: ";
        if (!entry->reported && !entry->reachable) {
            if (card.followUpOnly && scheduledAnywhere.count(card.id) == 0) {
                errors.Add(card.place, never +
                                           "it comes only as a follow-up, and nothing "
                                           "schedules it");
            } else if (card.followUpOnly && sources.scheduledByConversation.count(card.id) == 0 &&
                       scheduledByCard.count(card.id) == 0) {
                errors.Add(card.place, never +
                                           "it comes only as a follow-up, and only cards "
                                           "that can never be drawn schedule it");
            } else {
                // Scheduling is not the obstacle here, so a needed flag is, and each one without a
                // source gets its own error. A card that alone sets the flag it needs ends in the
                // second message, because it never becomes reachable.
                for (const NamedAt& flag : card.when.flags) {
                    if (known.count(flag.name) == 0) continue;
                    if (setAnywhere.count(flag.name) == 0) {
                        errors.Add(flag.place, never + "it needs the flag " + Q(flag.name) +
                                                   ", which nothing sets");
                    } else if (sources.setByConversation.count(flag.name) == 0 &&
                               setByCard.count(flag.name) == 0) {
                        errors.Add(flag.place,
                                   never + "it needs the flag " + Q(flag.name) +
                                       ", which only cards that can never be drawn set");
                    }
                }
            }
        }
        // What follows also runs for cards already reported or unreachable, as a repeating event
        // is a separate fault.
        if (card.once) continue;
        // A flag set whatever is chosen says the event has happened; if nothing ever clears
        // it, the card coming back would tell it again.
        for (const NamedAt& flag : card.options[0].sets) {
            const auto& second = card.options[1].sets;
            // The flag must be set by both options. One set by the first option alone records a
            // choice, not that the event took place.
            const bool both = std::any_of(second.begin(), second.end(),
                                          [&](const NamedAt& f) { return f.name == flag.name; });
            const bool refused = std::any_of(card.when.notFlags.begin(), card.when.notFlags.end(),
                                             [&](const NamedAt& f) { return f.name == flag.name; });
            // An undeclared flag is skipped because it was reported where the option names it.
            if (both && !refused && sources.clearedAnywhere.count(flag.name) == 0 &&
                known.count(flag.name) != 0) {
                errors.Add(card.place, "the card " + Q(card.id) + " sets " + Q(flag.name) +
                                           " whatever is chosen and nothing clears it: its "
                                           "event is over, yet it could come back; mark it once: "
                                           "true or add " +
                                           Q(flag.name) + " to its notFlags");
            }
        }
    }
}

}  // namespace hope
