#include <benchmark/benchmark.h>

#include "content/Content.h"
#include "simulation/GameSimulator.h"

namespace hope {
namespace {

const Content& SimulatedContent() {
    static const Content content = [] {
        ContentErrors errors;
        return Content::Load(HOPE_SOURCE_CONTENT_DIR, errors);
    }();
    return content;
}

// Whole games played through the fast path, one per iteration, a new seed each time:
// the game days it gets through in a second, the building of each game's scene included.
void BM_SimulatedDays(benchmark::State& state, Strategy strategy) {
    const Content& content = SimulatedContent();
    std::uint64_t seed = 1;
    double days = 0;
    for (auto _ : state) {
        GameSimulator simulator(content, strategy, seed++, 300);
        days += simulator.Play().days;
    }
    state.counters["days"] = benchmark::Counter(days, benchmark::Counter::kIsRate);
}
BENCHMARK_CAPTURE(BM_SimulatedDays, careful, Strategy::Careful)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SimulatedDays, random, Strategy::Random)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace hope
