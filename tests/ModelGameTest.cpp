#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "content/Content.h"
#include "simulation/GameSimulator.h"
#include "simulation/ModelGame.h"

namespace hope {
namespace {

const Content& GameContent() {
    static const Content content = [] {
        ContentErrors errors;
        Content loaded = Content::Load(HOPE_SOURCE_CONTENT_DIR, errors);
        EXPECT_TRUE(errors.Empty()) << errors.Joined();
        return loaded;
    }();
    return content;
}

std::string Standing(const DayStanding& d) {
    return "day " + std::to_string(d.day) + ": iron " + std::to_string(d.iron) + ", water " +
           std::to_string(d.water) + ", oil " + std::to_string(d.oil) + ", food " +
           std::to_string(d.food) + ", hope " + std::to_string(d.hope) + ", balance " +
           std::to_string(d.balance) + ", adults " + std::to_string(d.adults) + ", card \"" +
           std::string(d.card) + "\"";
}

struct Games {
    Strategy strategy;
    std::uint64_t firstSeed;
    int seeds;
    bool ships;
};

class ModelGameTest : public ::testing::TestWithParam<Games> {};

// The same seeds played through the game scene, tap by tap, and on the colony's rules alone:
// every day stands the same (the stores, hope, the balance, the adults and the card on
// show), and the games end on the same day for the same cause.
TEST_P(ModelGameTest, PlaysEachDayAsTheSceneDoes) {
    const Games games = GetParam();
    const ModelContent model(GameContent());
    for (int i = 0; i < games.seeds; ++i) {
        const std::uint64_t seed = games.firstSeed + static_cast<std::uint64_t>(i);
        GameSimulator scene(GameContent(), games.strategy, seed, 300);
        ModelGame rules(model, games.strategy, seed, 300);
        if (!games.ships) {
            scene.SendNoShips();
            rules.SendNoShips();
        }
        const SimulatedGame a = scene.Play();
        const SimulatedGame b = rules.Play();
        const std::string game =
            std::string(StrategyName(games.strategy)) + " seed " + std::to_string(seed);
        const std::size_t days = std::min(a.daily.size(), b.daily.size());
        for (std::size_t d = 0; d < days; ++d) {
            ASSERT_EQ(Standing(a.daily[d]), Standing(b.daily[d])) << game;
        }
        ASSERT_EQ(a.daily.size(), b.daily.size()) << game;
        EXPECT_EQ(a.days, b.days) << game;
        EXPECT_EQ(GameEndName(a.end), std::string(GameEndName(b.end))) << game;
    }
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

}  // namespace
}  // namespace hope
