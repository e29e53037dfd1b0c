/*
 * Measures a card's conditions against a snapshot of the colony. One walk, EachCondition, settles
 * what counts as a condition and reports whether each holds; FailingConditions counts the misses
 * and ConditionCount counts them all, so the two totals stay comparable. A new kind of condition
 * belongs in that walk.
 */
#include "colony/CardConditionRules.h"

#include <algorithm>

namespace hope {

namespace {

// Every condition of the card, each told whether it holds.
template <class Visit>
void EachCondition(const CardConditions& when, const ColonyNow& now, const DeckMemory& memory,
                   const std::vector<Leaving>* leaves, Visit&& visit) {
    // Both bounds make one condition: a card for days 10 to 20 misses one on day 25, not two.
    if (when.firstDay != 0 || when.lastDay != kNoLastDay) {
        visit(now.day >= when.firstDay && now.day <= when.lastDay);
    }
    // The listed paths are alternatives and count once together, while each flag below counts by
    // itself.
    if (!when.paths.empty()) {
        visit(std::find(when.paths.begin(), when.paths.end(), now.path) != when.paths.end());
    }
    for (const NamedAt& flag : when.flags) visit(memory.IsSet(flag.name));
    for (const NamedAt& flag : when.notFlags) visit(!memory.IsSet(flag.name));
    if (when.building == "harbour") visit(now.harbour);
    if (when.building == "university") visit(now.university);
    if (when.law == "childLabour") visit(now.childLabour);
    if (when.law == "extraWork") visit(now.extraWork);
    // -1 asks nothing, 1 asks for the rich to have come, and another value asks that they have
    // not.
    if (when.rich != -1) visit(now.rich == (when.rich == 1));
    for (const NamedAt& who : when.present) {
        visit(leaves == nullptr || StillPresent(*leaves, who.name, now.path, now.day));
    }
    for (int i = 0; i < 4; ++i) {
        // A store limited from both sides counts as two conditions.
        if (when.stockAtLeast[i] != -kNoLimit) visit(now.stocks[i] >= when.stockAtLeast[i]);
        if (when.stockAtMost[i] != kNoLimit) visit(now.stocks[i] <= when.stockAtMost[i]);
    }
    if (when.hopeAtLeast != -kNoLimit) visit(now.hope >= when.hopeAtLeast);
    if (when.hopeAtMost != kNoLimit) visit(now.hope <= when.hopeAtMost);
}

}  // namespace

ColonyNow ColonyOnDay(const Colony& colony, int day) {
    const Colony::Ledger& l = colony.ledger;
    ColonyNow now;
    // The day is the caller's, not the ledger's; the other values are the colony's present ones.
    now.day = day;
    now.path = colony.story.HangiYol;
    now.harbour = colony.construction.LimanİnşaEdildiMi == 2;
    now.university = colony.construction.ÜniversiteİnşaEdildiMi == 2;
    now.childLabour = l.childWorkers == 1.0f;
    now.extraWork = l.ExtraWorkTime == 1.0f;
    now.rich = colony.deck.ZenginlerGeldiMi == 1;
    now.stocks[0] = l.iron;
    now.stocks[1] = l.Water;
    now.stocks[2] = l.Oil;
    now.stocks[3] = l.Food;
    now.hope = l.Hope;
    return now;
}

int FailingConditions(const CardConditions& when, const ColonyNow& now, const DeckMemory& memory,
                      const std::vector<Leaving>* leaves) {
    int failing = 0;
    EachCondition(when, now, memory, leaves, [&](bool holds) { failing += holds ? 0 : 1; });
    return failing;
}

int ConditionCount(const CardConditions& when) {
    // Blank values will do, since whether a condition is visited depends on the card alone.
    const ColonyNow any;
    const DeckMemory none;
    int count = 0;
    EachCondition(when, any, none, nullptr, [&](bool) { ++count; });
    return count;
}

}  // namespace hope
