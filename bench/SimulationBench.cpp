#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "content/Content.h"
#include "simulation/GameSimulator.h"
#include "simulation/ModelGame.h"

namespace hope {
namespace {

const Content& SimulatedContent() {
    static const Content content = [] {
        ContentErrors errors;
        return Content::Load(HOPE_SOURCE_CONTENT_DIR, errors);
    }();
    return content;
}

// The game's content with every group of the deck there `copies` times over, each copy a
// card of its own: what a day costs when the deck is that much bigger.
const Content& BiggerDeck(int copies) {
    static const Content content = [copies] {
        Content bigger = SimulatedContent();
        for (std::vector<CardContent>* group : {&bigger.deck.base, &bigger.deck.rich,
                                                &bigger.deck.childLabour, &bigger.deck.extraWork}) {
            const std::vector<CardContent> once = *group;
            for (int copy = 1; copy < copies; ++copy) {
                for (CardContent card : once) {
                    card.id += "_" + std::to_string(copy);
                    group->push_back(std::move(card));
                }
            }
        }
        return bigger;
    }();
    return content;
}

// Whole games played through the game scene, one per iteration, a new seed each time: the
// game days it gets through in a second, the building of each game's scene included.
void BM_SceneDays(benchmark::State& state, Strategy strategy) {
    const Content& content = SimulatedContent();
    std::uint64_t seed = 1;
    double days = 0;
    for (auto _ : state) {
        GameSimulator simulator(content, strategy, seed++, 300);
        days += simulator.Play().days;
    }
    state.counters["days"] = benchmark::Counter(days, benchmark::Counter::kIsRate);
}
BENCHMARK_CAPTURE(BM_SceneDays, careful, Strategy::Careful)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SceneDays, random, Strategy::Random)->Unit(benchmark::kMillisecond);

// The same games on the colony's rules alone, as --simulate plays them.
void BM_ModelDays(benchmark::State& state, Strategy strategy, int copies) {
    const ModelContent model(copies == 1 ? SimulatedContent() : BiggerDeck(copies));
    std::uint64_t seed = 1;
    double days = 0;
    for (auto _ : state) {
        ModelGame game(model, strategy, seed++, 300);
        days += game.Play().days;
    }
    state.counters["days"] = benchmark::Counter(days, benchmark::Counter::kIsRate);
}
BENCHMARK_CAPTURE(BM_ModelDays, careful, Strategy::Careful, 1)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ModelDays, random, Strategy::Random, 1)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ModelDays, careful_8x_deck, Strategy::Careful, 8)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ModelDays, random_8x_deck, Strategy::Random, 8)->Unit(benchmark::kMicrosecond);

// A game's start alone: the first cards dealt and every person of the deck given a look, as
// the scene gives them, whose numbers a bigger deck draws more of before the first day.
void BM_ModelStart(benchmark::State& state, int copies) {
    const ModelContent model(copies == 1 ? SimulatedContent() : BiggerDeck(copies));
    std::uint64_t seed = 1;
    for (auto _ : state) {
        ModelGame game(model, Strategy::Careful, seed++, 0);
        benchmark::DoNotOptimize(game.Play().days);
    }
}
BENCHMARK_CAPTURE(BM_ModelStart, deck, 1)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ModelStart, deck_8x, 8)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace hope
