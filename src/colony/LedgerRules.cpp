/*
 * Does the colony's arithmetic on plain numbers, with no state of its own. Payments are tested
 * with CanPay and then made with Pay; conversations go through TakeOrGive, which stops at zero. A
 * day runs BeginDay, then PaydayDue, then Payday if it is due. Population and LaborPopulation are
 * derived, so they need a recount after the adults, the children or the child labour law change.
 */
#include "colony/LedgerRules.h"

#include <algorithm>

namespace hope::rules {

StockFlags ShortOf(const Colony::Ledger& ledger, const StockChange& change) {
    // With 5 in store, taking 5 leaves 0 and passes, taking 6 leaves -1 and fails; a store at -3
    // with a change of 0 passes.
    const auto fails = [](float stock, float taken) { return taken < 0 && stock + taken < 0; };
    return {fails(ledger.iron, change.iron), fails(ledger.Water, change.water),
            fails(ledger.Oil, change.oil), fails(ledger.Food, change.food)};
}

bool CanPay(const Colony::Ledger& ledger, const StockChange& change) {
    const StockFlags shortOf = ShortOf(ledger, change);
    return !shortOf[0] && !shortOf[1] && !shortOf[2] && !shortOf[3];
}

void Pay(Colony::Ledger& ledger, const StockChange& change) {
    // Nothing is tested here, so a store can go below zero unless CanPay was asked first.
    ledger.iron += change.iron;
    ledger.Water += change.water;
    ledger.Oil += change.oil;
    ledger.Food += change.food;
}

void TakeOrGive(float& value, float change) {
    if (change >= 0) {
        value += change;
    } else if (value > 0) {
        // 30 less 50 gives 0. A value of -5 must not get here: max would lift it to 0 and turn a
        // loss into a gain.
        value = std::max(0.0f, value + change);
    }
}

void GiveToEveryStock(Colony::Ledger& ledger, float amount) {
    TakeOrGive(ledger.iron, amount);
    TakeOrGive(ledger.Water, amount);
    TakeOrGive(ledger.Oil, amount);
    TakeOrGive(ledger.Food, amount);
}

void GiveAdultsAndHope(Colony::Ledger& ledger, float amount) {
    TakeOrGive(ledger.AdultPopulation, amount);
    // Hope has no floor here: an amount of -10 takes 20 hope, and a result of zero or less is
    // cause 1 in FatalCause.
    ledger.Hope += 2 * amount;
}

void TestersGift(Colony::Ledger& ledger) {
    ledger.iron += 100;
    ledger.Water += 100;
    ledger.Oil += 100;
    ledger.Food += 100;
    ledger.AdultPopulation += 10;
}

void TestersLoss(Colony::Ledger& ledger) {
    ledger.AdultPopulation -= 50;
}

void BeginNewColony(Colony& colony) {
    Colony::Ledger& l = colony.ledger;
    l.Water = 100;
    l.Oil = 100;
    l.Food = 100;
    l.TimeGeriSayım = Colony::Ledger::kDaysToPayday;
    l.iron = 100;
    l.AdultPopulation = 80;
    l.ChildPopulation = 20;
    Colony::Labour& labour = colony.labour;
    labour.İncreasePrices.fill(10);
    labour.Çarpanlar.fill(1);
    labour.Seviyeler.fill(1);
}

void CountPeople(Colony::Ledger& ledger) {
    ledger.Population = ledger.AdultPopulation + ledger.ChildPopulation;
}

void CountLabourForce(Colony::Ledger& ledger) {
    ledger.LaborPopulation = ledger.childWorkers == 1.0f
                                 ? ledger.AdultPopulation + ledger.ChildPopulation
                                 : ledger.AdultPopulation;
}

float ProductionForce(const Colony::Ledger& ledger) {
    return ledger.ExtraWorkTime == 1.0f ? 2.0f : 1.0f;
}

void BeginDay(Colony::Ledger& ledger) {
    ledger.Time += 1;
    ledger.TimeGeriSayım -= 1;
}

bool PaydayDue(Colony::Ledger& ledger) {
    if (ledger.TimeGeriSayım > 0) return false;
    ledger.TimeGeriSayım = Colony::Ledger::kDaysToPayday;
    return true;
}

void Payday(Colony& colony) {
    Colony::Ledger& l = colony.ledger;
    const Colony::Labour& w = colony.labour;
    const float force = w.WorkersProductionForce;
    l.iron += w.workers[0] * force * w.Çarpanlar[0];
    l.Water += w.workers[1] * force * w.Çarpanlar[1];
    l.Oil += w.workers[2] * force * w.Çarpanlar[2];
    l.Food += w.workers[3] * force * w.Çarpanlar[3];
    // Eating goes by the Population last counted, and the subtractions may leave a store below
    // zero.
    const float consumption = l.Population * w.PopulationConsumptionForce;
    l.iron -= consumption;
    l.Water -= consumption;
    l.Oil -= consumption;
    l.Food -= consumption;
}

int FatalCause(const Colony::Ledger& ledger) {
    // The three tests in their order, the later winning: the sentence a player reads is the
    // last one set, and the gallery marks the same death.
    int cause = 0;
    if (ledger.Hope <= 0) cause = 1;
    if (ledger.RichAndPoor <= 0) cause = 2;
    if (ledger.RichAndPoor >= 100) cause = 3;
    return cause;
}

int KeptSentence(std::int32_t kept, int cause, int count) {
    // 2003 for cause 2 gives index 2, which a list of only two sentences turns into -1; a kept 0
    // gives -1 too.
    const int i = kept / 1000 == cause ? kept % 1000 - 1 : -1;
    return i >= 0 && i < count ? i : -1;
}

std::int32_t SentenceToKeep(int cause, int sentence) {
    // The sentence must stay below 999, or the sum runs into the next cause's thousand.
    return cause * 1000 + sentence + 1;
}

}  // namespace hope::rules
