#pragma once

#include <algorithm>
#include <cstddef>
#include <numeric>
#include <vector>

// The deck's piles and how a day's card is dealt from them, for any kind of card: the scene
// deals its card objects by these rules, and a colony without a scene can deal card numbers
// by the same ones, with the same draws of the dice in the same order. The last card of the
// discard pile is the one on show.
namespace hope::rules {

// The discard pile back into the draw pile, in its order, but for the cards spent (a
// follow-up goes back to waiting for its turn, a once-only card answered is done). Never a
// deck that can deal nothing: should every card be spent, they all come back.
template <typename Card, typename Spent>
void Refill(std::vector<Card>& draw, std::vector<Card>& discard, Spent&& spent) {
    std::vector<Card> back;
    for (const Card& card : discard) {
        if (!spent(card)) back.push_back(card);
    }
    if (back.empty() && draw.empty()) back = discard;
    draw.insert(draw.end(), back.begin(), back.end());
    discard.clear();
}

// The drawn card onto the discard pile, where it is the card on show.
template <typename Card>
void Discard(std::vector<Card>& draw, std::vector<Card>& discard, std::size_t drawn) {
    discard.push_back(draw[drawn]);
    draw.erase(draw.begin() + static_cast<std::ptrdiff_t>(drawn));
}

// A card dealt out of turn (a follow-up) onto the discard pile, taken from wherever it lay.
template <typename Card>
void DealOnTop(std::vector<Card>& draw, std::vector<Card>& discard, const Card& card) {
    for (std::vector<Card>* pile : {&draw, &discard}) {
        const auto at = std::find(pile->begin(), pile->end(), card);
        if (at != pile->end()) pile->erase(at);
    }
    discard.push_back(card);
}

// The index into the draw pile of a card that may be dealt: drawn at random with
// roll(n) in [0, n), the cards that may not going back unseen. When none of the pile may
// be dealt the pile is dealt anew once (refill(); refilled is then set). When still none
// may, the card that misses fewest of its conditions, then the one that asks least
// (misses(card, failing, count)), keeps the colony's day going, and dealtAnyway is set.
// refused is room for the places refused in one draw, kept by the caller so that a day's
// draw need not ask for memory.
template <typename Card, typename MayDeal, typename Roll, typename RefillPiles, typename Misses>
std::size_t DrawEligible(std::vector<Card>& draw, const std::vector<Card>& discard,
                         MayDeal&& mayDeal, Roll&& roll, RefillPiles&& refill, Misses&& misses,
                         std::vector<std::size_t>& refused, bool& refilled, bool& dealtAnyway) {
    if (draw.empty()) {
        refill();
        refilled = true;
    }
    for (;;) {
        // Drawn one by one, each refused card leaving those drawn from, so a deck whose
        // cards ask nothing draws just as it always has. The list of those left is not
        // made: the k-th card left is found by stepping over the few refused so far, kept
        // in order, so that a day's draw does not cost the deck's size.
        refused.clear();
        for (std::size_t left = draw.size(); left > 0; --left) {
            auto at = static_cast<std::size_t>(roll(static_cast<int>(left)));
            for (const std::size_t gone : refused) {
                if (gone <= at) ++at;
            }
            if (mayDeal(draw[at])) return at;
            refused.insert(std::upper_bound(refused.begin(), refused.end(), at), at);
        }
        if (refilled || discard.empty()) break;
        refill();
        refilled = true;
    }
    std::size_t best = 0;
    int bestFailing = 0;
    int bestCount = 0;
    for (std::size_t i = 0; i < draw.size(); ++i) {
        int failing = 0;
        int count = 0;
        misses(draw[i], failing, count);
        if (i == 0 || failing < bestFailing || (failing == bestFailing && count < bestCount)) {
            best = i;
            bestFailing = failing;
            bestCount = count;
        }
    }
    dealtAnyway = true;
    return best;
}

// A group's cards into play, at the bottom of the draw pile.
template <typename Card>
void JoinPlay(std::vector<Card>& draw, const std::vector<Card>& group) {
    draw.insert(draw.end(), group.begin(), group.end());
}

// A group's cards out of both piles, as the group leaves play: the first of each card in
// each pile, as if taken one by one. mark(card) is a flag per card, clear between calls, so
// that a group leaving costs the piles' length once however big the deck; whether any card
// was in a pile.
template <typename Card, typename Mark>
bool TakeGroupOutOfPlay(std::vector<Card>& draw, std::vector<Card>& discard,
                        const std::vector<Card>& group, Mark&& mark) {
    bool left = false;
    for (std::vector<Card>* pile : {&draw, &discard}) {
        for (const Card& card : group) mark(card) = 1;
        const auto kept = std::remove_if(pile->begin(), pile->end(), [&mark](const Card& card) {
            char& marked = mark(card);
            const bool leaves = marked != 0;
            marked = 0;
            return leaves;
        });
        left = left || kept != pile->end();
        pile->erase(kept, pile->end());
        for (const Card& card : group) mark(card) = 0;
    }
    return left;
}

}  // namespace hope::rules
