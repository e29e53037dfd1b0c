#pragma once

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "colony/CardConditionRules.h"
#include "colony/DeckMemory.h"
#include "colony/DeckPiles.h"
#include "content/CardContent.h"

// How the deck deals the day's card, for any kind of card: the scene deals its card objects
// this way and a colony without a scene deals card numbers, with the same draws of the dice
// in the same order. What showing a card means (a person's new look, a picture) is the
// caller's, given as show(card, newLook).
namespace hope::rules {

// Whether a card may be the day's card: not a once-only card already answered (seenOnce),
// and every condition holds.
inline bool MayDeal(const CardContent& card, bool seenOnce, const ColonyNow& now,
                    const DeckMemory& memory, const std::vector<Leaving>* leaves) {
    if (card.once && seenOnce) return false;
    return FailingConditions(card.when, now, memory, leaves) == 0;
}

// What an answer leaves in the deck's memory: the flags option 1 or 2 sets and clears and
// the follow-up it schedules (none for a card let pass, 0), the follow-up the card was
// delivered. True when the card is once-only and now seen.
bool RememberAnswer(DeckMemory& memory, const CardContent& card, int choice, int today);

// The earliest follow-up due by the day that may be dealt, or none. find(name) gives the
// card of a name (none when the deck has no such card), mayDeal(card) whether it may be
// dealt; a follow-up due that cannot be is dropped, and dropped is then set.
template <typename Card, typename Find, typename MayDealNow>
Card DueFollowUp(DeckMemory& memory, int day, const Card& none, Find&& find, MayDealNow&& mayDeal,
                 bool& dropped) {
    // Most days nothing is due, and most of the others one: the list of those due, in the
    // order they fall due, is made only when there are more.
    const auto& pending = memory.Pending();
    const auto isDue = [day](const DeckMemory::FollowUp& f) { return f.due <= day; };
    const auto due = std::count_if(pending.begin(), pending.end(), isDue);
    if (due == 0) return none;
    if (due == 1) {
        const auto only = std::find_if(pending.begin(), pending.end(), isDue);
        const Card card = find(only->card);
        if (!(card == none) && mayDeal(card)) return card;
        // The name leaves the memory with it.
        const std::string name = only->card;
        memory.Drop(name, day);
        dropped = true;
        return none;
    }
    for (const DeckMemory::FollowUp& f : memory.DueBy(day)) {
        const Card card = find(f.card);
        // Written so that it should not happen: the moment it was for has passed.
        if (card == none || !mayDeal(card)) {
            memory.Drop(f.card, day);
            dropped = true;
            continue;
        }
        return card;
    }
    return none;
}

// How the day's card came.
enum class Dealt {
    Nothing,      // the deck holds no card and none is due: nothing changes
    FollowUp,     // a follow-up due, before the pile
    Drawn,        // drawn from the pile
    AfterRefill,  // drawn straight after a refill: it keeps the look it had when last on show
};

// The day's card onto the discard pile: a follow-up due (due, unless it is none) first, else
// one drawn with drawEligible(refilled). hide() puts the card on show away first, once there
// is a card to deal.
template <typename Card, typename Draw, typename Hide, typename Show>
Dealt DealTheDay(std::vector<Card>& draw, std::vector<Card>& discard, const Card& due,
                 const Card& none, Draw&& drawEligible, Hide&& hide, Show&& show) {
    if (draw.empty() && discard.empty() && due == none) return Dealt::Nothing;
    hide();
    if (!(due == none)) {
        DealOnTop(draw, discard, due);
        show(due, true);
        return Dealt::FollowUp;
    }
    bool refilled = false;
    const std::size_t drawn = drawEligible(refilled);
    show(draw[drawn], !refilled);
    Discard(draw, discard, drawn);
    return refilled ? Dealt::AfterRefill : Dealt::Drawn;
}

// The first card of a game that begins: the piles dealt anew when the draw pile is empty
// (refill()), then a follow-up due, else a card drawn, each with a new look.
template <typename Card, typename RefillPiles, typename Due, typename Draw, typename Show>
void DealTheFirstCard(std::vector<Card>& draw, std::vector<Card>& discard, const Card& none,
                      RefillPiles&& refill, Due&& dueNow, Draw&& drawEligible, Show&& show) {
    // A restore can come while the draw pile is empty; refilling as a draw does keeps a card
    // on the table instead of showing none.
    if (draw.empty()) refill();
    const Card due = dueNow();
    if (!(due == none)) {
        DealOnTop(draw, discard, due);
        show(due, true);
    } else if (!draw.empty()) {
        bool refilled = false;
        const std::size_t drawn = drawEligible(refilled);
        show(draw[drawn], true);
        Discard(draw, discard, drawn);
    }
}

// A conversation takes the table: the card on show is put away unanswered, to come back when
// the conversation ends; one already put away stays so until it does.
inline void PutAway(bool onShow, bool& putAway) {
    putAway = putAway || onShow;
}

// The card a conversation put away comes back when none is on show: the discard pile's last,
// when one was put away (show(card)); else the day's card is dealt (next()).
template <typename Card, typename Next, typename Show>
void ShowPutAwayCard(const std::vector<Card>& discard, bool onShow, bool& putAway, Next&& next,
                     Show&& show) {
    if (onShow) return;
    if (!putAway || discard.empty()) {
        next();
        return;
    }
    putAway = false;
    show(discard.back());
}

}  // namespace hope::rules
