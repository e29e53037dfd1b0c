#pragma once

#include <array>
#include <cstdint>

#include "colony/Colony.h"

namespace hope {

// One flag per store, in the order iron, water, oil, food.
using StockFlags = std::array<bool, Colony::kStocks>;

// A change to the four stores, in their order.
struct StockChange {
    float iron = 0;
    float water = 0;
    float oil = 0;
    float food = 0;
};

// The ledger's rules: paying, the day and the payday, the labour force and the causes of a
// lost game. Each works on the plain numbers alone, so the scene and a simulated game obey
// the same arithmetic in the same order.
namespace rules {

// The stores that refuse their change: a change that takes nothing always passes (a stock
// already below zero, as an older save could hold, must not refuse what leaves it alone);
// one that takes more than there is fails; exactly zero left passes.
StockFlags ShortOf(const Colony::Ledger& ledger, const StockChange& change);
// Whether every store can take its change by that rule. The card choice, construction and
// the shipyard all pay this way.
bool CanPay(const Colony::Ledger& ledger, const StockChange& change);
void Pay(Colony::Ledger& ledger, const StockChange& change);

// What a conversation takes comes out of what there is: a stock or a crowd never goes
// below zero, and one already below stays where it is.
void TakeOrGive(float& value, float change);
// A ship's cargo or a loss at sea, the same amount to every store.
void GiveToEveryStock(Colony::Ledger& ledger, float amount);
// Newcomers or losses among the adults, and hope twice the amount with them.
void GiveAdultsAndHope(Colony::Ledger& ledger, float amount);

// The keys of testing play: a gift of 100 of every store and 10 adults, or 50 adults gone.
void TestersGift(Colony::Ledger& ledger);
void TestersLoss(Colony::Ledger& ledger);

// The colony a new game begins with: the stores, the people, the first week's countdown
// and every production line at its first level.
void BeginNewColony(Colony& colony);

// Everybody, adults and children.
void CountPeople(Colony::Ledger& ledger);
// Who may work: the adults, and the children too while child labour is law.
void CountLabourForce(Colony::Ledger& ledger);
// What a worker makes in a day: twice as much under extra working time.
float ProductionForce(const Colony::Ledger& ledger);

// The day moves on: one more on the counter, one less before the payday.
void BeginDay(Colony::Ledger& ledger);
// Whether the day that just began is a payday; if it is, the countdown starts again.
bool PaydayDue(Colony::Ledger& ledger);
// The payday: each line's workers make their store's share, then everybody eats the same
// from every store.
void Payday(Colony& colony);

// Why the game is lost: 0 not lost, 1 hope ran out, 2 the first settlers rose, 3 the
// financiers rose. With hope and the balance at an end together, the balance's cause.
int FatalCause(const Colony::Ledger& ledger);
// A lost game keeps its closing sentence, so that every refresh and every start shows the
// same death until a restore: the cause times 1000 plus the sentence's place from 1. The
// sentence kept for this cause among `count`, or -1 when none is (another cause's, or one
// past the end of the list).
int KeptSentence(std::int32_t kept, int cause, int count);
std::int32_t SentenceToKeep(int cause, int sentence);

}  // namespace rules

}  // namespace hope
