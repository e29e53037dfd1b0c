#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>

#include "content/Content.h"
#include "simulation/GameSimulator.h"
#include "simulation/ModelGame.h"
#include "support/ShippedContent.h"

namespace hope {
namespace {

std::string Standing(const DayStanding& d) {
    return "day " + std::to_string(d.day) + ": iron " + std::to_string(d.iron) + ", water " +
           std::to_string(d.water) + ", oil " + std::to_string(d.oil) + ", food " +
           std::to_string(d.food) + ", hope " + std::to_string(d.hope) + ", balance " +
           std::to_string(d.balance) + ", adults " + std::to_string(d.adults) + ", card \"" +
           std::string(d.card) + "\"";
}

// The shipped content with only the first few cards of each group: the piles run out and
// are dealt anew every few days, once-only cards run short, and some follow-ups name cards
// that are gone.
const Content& FewCards() {
    static const Content content = [] {
        Content few = test::ShippedContent();
        const auto keep = [](std::vector<CardContent>& group, std::size_t count) {
            if (group.size() > count) group.resize(count);
        };
        keep(few.deck.base, 10);
        keep(few.deck.rich, 3);
        keep(few.deck.childLabour, 2);
        keep(few.deck.extraWork, 2);
        return few;
    }();
    return content;
}

// Plays the seeds through the scene and on the rules and finds every day the same.
void ExpectTheSameDays(const Content& content, Strategy strategy, std::uint64_t firstSeed,
                       int seeds, bool ships) {
    const ModelContent model(content);
    for (int i = 0; i < seeds; ++i) {
        const std::uint64_t seed = firstSeed + static_cast<std::uint64_t>(i);
        GameSimulator scene(content, strategy, seed, 300);
        ModelGame rules(model, strategy, seed, 300);
        if (!ships) {
            scene.SendNoShips();
            rules.SendNoShips();
        }
        const SimulatedGame a = scene.Play();
        const SimulatedGame b = rules.Play();
        const std::string game =
            std::string(StrategyName(strategy)) + " seed " + std::to_string(seed);
        const std::size_t days = std::min(a.daily.size(), b.daily.size());
        for (std::size_t d = 0; d < days; ++d) {
            ASSERT_EQ(Standing(a.daily[d]), Standing(b.daily[d])) << game;
        }
        ASSERT_EQ(a.daily.size(), b.daily.size()) << game;
        EXPECT_EQ(a.days, b.days) << game;
        EXPECT_EQ(GameEndName(a.end), std::string(GameEndName(b.end))) << game;
    }
}

struct Games {
    Strategy strategy;
    std::uint64_t firstSeed;
    int seeds;
    bool ships;
};

void PrintTo(const Games& games, std::ostream* out) {
    *out << StrategyName(games.strategy) << ", seeds " << games.firstSeed << " on, " << games.seeds
         << " games" << (games.ships ? "" : ", no ships");
}

class ModelGameTest : public ::testing::TestWithParam<Games> {};

// The same seeds played through the game scene, tap by tap, and on the colony's rules alone:
// every day stands the same (the stores, hope, the balance, the adults and the card on
// show), and the games end on the same day for the same cause.
TEST_P(ModelGameTest, PlaysEachDayAsTheSceneDoes) {
    const Games games = GetParam();
    ExpectTheSameDays(test::ShippedContent(), games.strategy, games.firstSeed, games.seeds,
                      games.ships);
}

INSTANTIATE_TEST_SUITE_P(
    EveryStrategy, ModelGameTest,
    ::testing::Values(Games{Strategy::First, 1, 6, true}, Games{Strategy::Second, 1, 6, true},
                      Games{Strategy::Random, 1, 10, true}, Games{Strategy::Careful, 1, 8, true},
                      Games{Strategy::Careful, 40, 4, false},
                      Games{Strategy::Everything, 1, 8, true}, Games{Strategy::Hopeful, 1, 6, true},
                      Games{Strategy::Even, 1, 6, true}, Games{Strategy::Harbour, 1, 8, true}),
    [](const ::testing::TestParamInfo<Games>& info) {
        return std::string(StrategyName(info.param.strategy)) + (info.param.ships ? "" : "NoShips");
    });

// A deck of a few cards, dealt anew again and again, plays the same on the rules as in the
// scene: the cards come back after each refill, the person shown last keeping their look.
TEST(ModelGameFewCardsTest, ADeckDealtAnewEveryFewDaysPlaysAsTheSceneDoes) {
    for (const Strategy strategy : {Strategy::Random, Strategy::Careful, Strategy::Everything})
        ExpectTheSameDays(FewCards(), strategy, 1, 4, true);
}

}  // namespace
}  // namespace hope
