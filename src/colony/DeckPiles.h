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

// A card out of both piles, as its group leaves play; whether it was in one.
template <typename Card>
bool TakeOutOfPlay(std::vector<Card>& draw, std::vector<Card>& discard, const Card& card) {
    bool left = false;
    for (std::vector<Card>* pile : {&draw, &discard}) {
        const auto at = std::find(pile->begin(), pile->end(), card);
        if (at == pile->end()) continue;
        pile->erase(at);
        left = true;
    }
    return left;
}

// The index into the draw pile of a card that may be dealt: drawn at random with
// roll(n) in [0, n), the cards that may not going back unseen. When none of the pile may
// be dealt the pile is dealt anew once (refill(); refilled is then set). When still none
// may, the card that misses fewest of its conditions, then the one that asks least
// (misses(card, failing, count)), keeps the colony's day going, and dealtAnyway is set.
template <typename Card, typename MayDeal, typename Roll, typename RefillPiles, typename Misses>
std::size_t DrawEligible(std::vector<Card>& draw, const std::vector<Card>& discard,
                         MayDeal&& mayDeal, Roll&& roll, RefillPiles&& refill, Misses&& misses,
                         bool& refilled, bool& dealtAnyway) {
    if (draw.empty()) {
        refill();
        refilled = true;
    }
    for (;;) {
        // Drawn one by one, so a deck whose cards ask nothing draws just as it always has.
        // Most draws take the first card drawn: the list of those left is made only when
        // that one may not be dealt, so that a day's draw does not cost the deck's size.
        std::vector<std::size_t> left;
        if (!draw.empty()) {
            const auto first = static_cast<std::size_t>(roll(static_cast<int>(draw.size())));
            if (mayDeal(draw[first])) return first;
            left.resize(draw.size());
            std::iota(left.begin(), left.end(), std::size_t{0});
            left.erase(left.begin() + static_cast<std::ptrdiff_t>(first));
        }
        while (!left.empty()) {
            const auto k = static_cast<std::size_t>(roll(static_cast<int>(left.size())));
            if (mayDeal(draw[left[k]])) return left[k];
            left.erase(left.begin() + static_cast<std::ptrdiff_t>(k));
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

}  // namespace hope::rules
