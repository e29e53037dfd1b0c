/*
 * Works out what a card's option costs and changes, and applies it. ReadOption foretells the
 * outcome and ChooseOption carries it out; both go through WayOfPaying, but the rules for hope,
 * balance and people are written in each, so a change to one must be made in the other.
 */
#include "colony/ChoiceRules.h"

namespace hope::rules {

namespace {

StockChange Twice(const StockChange& c) {
    return {2 * c.iron, 2 * c.water, 2 * c.oil, 2 * c.food};
}

// How the stores pay the option today, of the three ways that are not a refusal.
Choice WayOfPaying(const Colony::Ledger& ledger, const StockChange& asked) {
    if (ledger.Time <= kLastDayOfSinglePrices) return Choice::PaidOnce;
    // On day 31, an option asking 30 iron of a store holding 50 is PaidNothing, as 60 cannot be
    // met. Refusal is not told apart here, so callers check the single price themselves.
    return CanPay(ledger, Twice(asked)) ? Choice::PaidTwice : Choice::PaidNothing;
}

}  // namespace

StockChange StocksAsked(const CardEffects& option) {
    return {option.iron, option.water, option.oil, option.food};
}

bool MayLetPass(const Colony::Ledger& ledger, const CardEffects& option1,
                const CardEffects& option2) {
    // The price as written decides, even after day 30.
    return !CanPay(ledger, StocksAsked(option1)) && !CanPay(ledger, StocksAsked(option2));
}

OptionToday ReadOption(const Colony& colony, const CardEffects& option) {
    const Colony::Ledger& l = colony.ledger;
    const StockChange asked = StocksAsked(option);
    OptionToday today;
    today.payable = CanPay(l, asked);
    switch (WayOfPaying(l, asked)) {
        case Choice::PaidOnce:
            today.stocks = asked;
            break;
        case Choice::PaidTwice:
            today.stocks = Twice(asked);
            break;
        default:
            break;
    }
    // The hope ceiling is not applied here, so the figure can exceed what ChooseOption really
    // adds.
    today.hope = 2 * option.hope;
    today.balance = 2 * option.richAndPoor;
    today.adults = l.AdultPopulation + option.adults >= 0 ? option.adults : 0.0f;
    today.children = l.ChildPopulation + option.children >= 0 ? option.children : 0.0f;
    return today;
}

Choice HowPaid(const Colony& colony, const CardEffects& option) {
    const StockChange asked = StocksAsked(option);
    if (!CanPay(colony.ledger, asked)) return Choice::Refused;
    return WayOfPaying(colony.ledger, asked);
}

Choice ChooseOption(Colony& colony, const CardEffects& option, float hopeCeiling) {
    Colony::Ledger& l = colony.ledger;
    const StockChange asked = StocksAsked(option);
    if (!CanPay(l, asked)) return Choice::Refused;
    // Settled before Pay changes the stores it is judged by.
    const Choice paid = WayOfPaying(l, asked);
    if (paid == Choice::PaidOnce) Pay(l, asked);
    if (paid == Choice::PaidTwice) Pay(l, Twice(asked));
    l.Hope += 2 * option.hope;
    l.RichAndPoor += 2 * option.richAndPoor;
    // With a ceiling of 100, hope at 95 and an option of 4 gives 103, cut to 100.
    if (l.Hope > hopeCeiling) l.Hope = hopeCeiling;
    // A loss too large is dropped whole, not cut short: with 3 adults, -5 leaves 3, while -3
    // leaves none.
    if (l.AdultPopulation + option.adults >= 0) l.AdultPopulation += option.adults;
    if (l.ChildPopulation + option.children >= 0) l.ChildPopulation += option.children;
    return paid;
}

}  // namespace hope::rules
