#pragma once

#include "colony/Colony.h"
#include "colony/LedgerRules.h"
#include "content/CardContent.h"

namespace hope::rules {

// Up to this day the stores pay what an option asks; after it, twice as much.
inline constexpr float kLastDayOfSinglePrices = 30;

// What an option asks of the four stores, as written on the card.
StockChange StocksAsked(const CardEffects& option);

// A card may be let pass unanswered, the day going by without it, only when the stores can
// pay neither of its options.
bool MayLetPass(const Colony::Ledger& ledger, const CardEffects& option1,
                const CardEffects& option2);

// An option as it stands today, in numbers: whether the stores can pay what it asks, and
// what choosing it would change.
struct OptionToday {
    bool payable = false;
    // What it would take from or give to the stores: what it asks, twice that after day
    // 30, and nothing when the stores can pay it once but not twice.
    StockChange stocks;
    float hope = 0;
    float balance = 0;
    // The people it brings or takes; none when it would take more than there are.
    float adults = 0;
    float children = 0;
};
OptionToday ReadOption(const Colony& colony, const CardEffects& option);

enum class Choice {
    // The stores cannot pay what the option asks: nothing changes.
    Refused,
    PaidOnce,
    PaidTwice,
    // Late in the game, stores that can pay the price once but not twice pay nothing.
    PaidNothing,
};
// How the stores would pay the option if it were chosen now.
Choice HowPaid(const Colony& colony, const CardEffects& option);
// The option chosen: the stores pay, hope and the balance move twice what it says (hope no
// further than hopeCeiling), and the people change unless that would leave fewer than none.
Choice ChooseOption(Colony& colony, const CardEffects& option, float hopeCeiling);

}  // namespace hope::rules
