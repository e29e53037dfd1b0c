#include <benchmark/benchmark.h>

#include <vector>

#include "colony/ChoiceRules.h"
#include "colony/Colony.h"
#include "colony/DayRules.h"
#include "colony/LedgerRules.h"
#include "content/Content.h"

namespace hope {
namespace {

std::vector<CardEffects> BaseOptions() {
    ContentErrors errors;
    const Content content = Content::Load(HOPE_SOURCE_CONTENT_DIR, errors);
    std::vector<CardEffects> options;
    for (const CardContent& card : content.deck.base)
        for (const CardOption& option : card.options) options.push_back(option.effects);
    return options;
}

Colony NewColony() {
    Colony colony = rules::NewGame();
    colony.labour.workers = {20, 20, 20, 20};
    return colony;
}

// The colony's own day on plain numbers, no scene: the base cards' options in turn, the
// first one the stores can pay, then the day; a lost or finished game begins anew. The
// days it gets through in a second, to set beside the simulated games through the scene.
void BM_ColonyDays(benchmark::State& state) {
    const std::vector<CardEffects> options = BaseOptions();
    Colony colony = NewColony();
    std::size_t next = 0;
    double days = 0;
    for (auto _ : state) {
        const CardEffects& first = options[next % options.size()];
        const CardEffects& second = options[(next + 1) % options.size()];
        next += 2;
        const CardEffects& taken = rules::ReadOption(colony, first).payable ? first : second;
        rules::ChooseOption(colony, taken, 100);
        rules::PassDay(colony);
        days += 1;
        if (rules::FatalCause(colony.ledger) != 0 || colony.ledger.Time >= 300)
            colony = NewColony();
        benchmark::DoNotOptimize(colony);
    }
    state.counters["days"] = benchmark::Counter(days, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ColonyDays);

}  // namespace
}  // namespace hope
