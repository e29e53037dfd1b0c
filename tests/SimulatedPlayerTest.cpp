#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "simulation/PlayableColony.h"
#include "simulation/SimulatedPlayer.h"

namespace hope {
namespace {

// The simulated player on a colony of plain numbers, with no scene behind it: what it reads
// is the view the test sets, and what it does is written down.
class PlainColony : public PlayableColony {
  public:
    ColonyView view;
    std::vector<PlayerAction> done;
    // Actions of these kinds are refused, as a control that does not answer: no ship is
    // back unless a test says so.
    std::vector<PlayerAction::Kind> refused = {PlayerAction::Kind::ShipBack};

    PlainColony() {
        view.day = 5;
        view.daysToPayday = 3;
        view.iron = view.water = view.oil = view.food = 100;
        view.hope = 50;
        view.mostHope = 100;
        view.hopeHasCeiling = true;
        view.balance = 50;
        view.adults = 80, view.children = 20, view.labour = 80;
        view.laws = 2;
        view.hands = {0, 0, 0, 0};
        view.mostHands = 80;
        view.productionForce = 1;
        view.multipliers = {1, 1, 1, 1};
        view.upgradePrices = {10, 10, 10, 10};
        view.mostUnderConstruction = 1;
        view.buildingPrices = {100, 200};
        view.mostShips = 1;
        view.fare = 75;
        view.cities = {{0, false}, {0, false}, {0, false}, {0, false}};
    }

    void ShowCard(const OptionView& option1, const OptionView& option2) {
        view.card.shown = true;
        view.card.options = {option1, option2};
    }

    const ColonyView& Look() override { return view; }
    bool Do(const PlayerAction& action) override {
        for (const PlayerAction::Kind kind : refused) {
            if (kind == action.kind) return false;
        }
        done.push_back(action);
        return true;
    }
};

OptionView Option(float iron, float hope, bool payable = true) {
    OptionView o;
    o.iron = iron;
    o.hope = hope;
    o.payable = payable;
    return o;
}

std::string Describe(const PlayerAction& a) {
    switch (a.kind) {
        case PlayerAction::Kind::Choose:
            return "choose " + std::to_string(a.index);
        case PlayerAction::Kind::Answer:
            return "answer " + std::to_string(a.index);
        case PlayerAction::Kind::ReadOn:
            return "read on";
        case PlayerAction::Kind::ShipBack:
            return "ship back";
        case PlayerAction::Kind::WaitADay:
            return "wait a day";
        case PlayerAction::Kind::SetHands: {
            std::string hands;
            for (const int h : a.hands) hands += " " + std::to_string(h);
            return "hands" + hands + " upgrade " + std::to_string(a.index);
        }
        case PlayerAction::Kind::Build:
            return "build " + std::to_string(a.index);
        case PlayerAction::Kind::SendShip:
            return "send " + std::to_string(a.index);
        case PlayerAction::Kind::Law:
            return "law " + std::to_string(a.index);
    }
    return "?";
}

std::vector<std::string> Played(Strategy strategy, PlainColony& colony, bool ships = true) {
    SimulatedPlayer player(strategy, 1);
    if (!ships) player.SendNoShips();
    EXPECT_TRUE(player.Step(colony));
    std::vector<std::string> done;
    for (const PlayerAction& a : colony.done) done.push_back(Describe(a));
    return done;
}

TEST(SimulatedPlayerTest, EachStrategyAnswersTheCardByItsOwnRule) {
    struct Case {
        const char* what;
        Strategy strategy;
        OptionView option1, option2;
        const char* expected;
    };
    const Case cases[] = {
        {"first takes the first", Strategy::First, Option(5, -5), Option(-5, 5), "choose 1"},
        {"first takes the second when the first cannot be paid", Strategy::First,
         Option(-500, 0, false), Option(5, 0), "choose 2"},
        {"second takes the second", Strategy::Second, Option(5, -5), Option(-5, 5), "choose 2"},
        {"the careful player keeps hope alive", Strategy::Careful, Option(90, -30), Option(-5, 0),
         "choose 2"},
        {"the careful player takes the richer colony", Strategy::Careful, Option(-50, 0),
         Option(0, 0), "choose 2"},
        {"the hopeful player takes hope over iron", Strategy::Hopeful, Option(-50, 3),
         Option(50, 0), "choose 1"},
        {"the even player brings the stores together", Strategy::Even, Option(40, 0),
         Option(-20, 0), "choose 2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PlainColony colony;
        colony.ShowCard(c.option1, c.option2);
        EXPECT_EQ(Played(c.strategy, colony), std::vector<std::string>{c.expected});
    }
}

TEST(SimulatedPlayerTest, ACarefulPlayerLetsTheDayPassRatherThanTakeTheColonysFall) {
    PlainColony colony;
    colony.ShowCard(Option(0, -30), Option(0, -40));
    colony.view.hope = 20;
    colony.view.mayWait = true;
    EXPECT_EQ(Played(Strategy::Careful, colony), std::vector<std::string>{"wait a day"});
    // With no way to wait, the lesser fall.
    PlainColony cornered;
    cornered.ShowCard(Option(0, -30), Option(0, -40));
    cornered.view.hope = 20;
    EXPECT_EQ(Played(Strategy::Careful, cornered), std::vector<std::string>{"choose 1"});
    // And a card neither option of which can be paid is left for the day to pass.
    PlainColony poor;
    poor.ShowCard(Option(-500, 0, false), Option(-500, 0, false));
    EXPECT_EQ(Played(Strategy::First, poor), std::vector<std::string>{"wait a day"});
}

TEST(SimulatedPlayerTest, InAConversationThePlayerReadsOnAndAnswersByWhatTheAnswersGive) {
    using Kind = AnswerGain::Kind;
    PlainColony reading;
    reading.view.talk = {true, true, true, true, {{{Kind::Stocks, 10}}, {}}};
    EXPECT_EQ(Played(Strategy::Careful, reading), std::vector<std::string>{"read on"});

    struct Case {
        Strategy strategy;
        float hope;
        const char* expected;
    };
    // Ten of every stock is worth 2, five hope and people 21.5, unless the hope it costs
    // (nothing here) would end the colony; forty children 4.
    for (const Case& c :
         {Case{Strategy::First, 50, "answer 0"}, Case{Strategy::Second, 50, "answer 1"},
          Case{Strategy::Careful, 50, "answer 1"}}) {
        PlainColony colony;
        colony.view.hope = c.hope;
        colony.view.talk = {
            true,
            true,
            false,
            true,
            {{{Kind::Stocks, 10}}, {{Kind::HopeAndPeople, 5}}, {{Kind::Children, 40}}}};
        EXPECT_EQ(Played(c.strategy, colony), std::vector<std::string>{c.expected})
            << StrategyName(c.strategy);
    }
    PlainColony losing;
    losing.view.hope = 4;
    losing.view.talk = {
        true, true, false, true, {{{Kind::HopeAndPeople, -3}}, {{Kind::Children, 10}}}};
    EXPECT_EQ(Played(Strategy::Careful, losing), std::vector<std::string>{"answer 1"})
        << "an answer that takes the last hope is worth nothing";
}

TEST(SimulatedPlayerTest, TheRunningPlayersPutHandsToWorkBuildSailAndPassLaws) {
    // On the eve of payday, the hands to the lowest stock first.
    PlainColony eve;
    eve.view.daysToPayday = 1;
    eve.view.labour = 10;
    eve.view.water = 20;
    eve.ShowCard(Option(0, 0), Option(0, 0));
    EXPECT_EQ(Played(Strategy::Careful, eve),
              (std::vector<std::string>{"hands 0 10 0 0 upgrade -1", "choose 1"}));

    // A rich colony run with every system, on its first day: hands (and the busiest line
    // upgraded), the harbour, a ship to the first city open, child labour.
    const auto rich = [] {
        PlainColony colony;
        colony.view.day = 0;
        colony.view.iron = colony.view.water = colony.view.oil = colony.view.food = 500;
        colony.view.hope = 60;
        colony.view.labour = 8;
        colony.view.cities[2].open = true;
        colony.ShowCard(Option(0, 0), Option(0, 0));
        return colony;
    };
    PlainColony everything = rich();
    EXPECT_EQ(Played(Strategy::Everything, everything),
              (std::vector<std::string>{"hands 2 2 2 2 upgrade 0", "build 0", "send 2", "law 0",
                                        "choose 1"}));
    // The careful player keeps more iron back, passes no law at this hope, and the ashore
    // player sends no ship.
    PlainColony ashore = rich();
    EXPECT_EQ(Played(Strategy::Careful, ashore, false),
              (std::vector<std::string>{"hands 2 2 2 2 upgrade 0", "build 0", "choose 1"}));
}

TEST(SimulatedPlayerTest, NothingToDoIsAStepNotTaken) {
    PlainColony stuck;
    stuck.refused = {PlayerAction::Kind::WaitADay, PlayerAction::Kind::ShipBack};
    SimulatedPlayer player(Strategy::First, 1);
    EXPECT_FALSE(player.Step(stuck));
    EXPECT_TRUE(stuck.done.empty());
}

TEST(SimulatedPlayerTest, TheRandomPlayersDiceFollowTheSeed) {
    const auto choices = [](std::uint64_t seed) {
        PlainColony colony;
        colony.ShowCard(Option(0, 0), Option(0, 0));
        SimulatedPlayer player(Strategy::Random, seed);
        std::string chosen;
        for (int i = 0; i < 64; ++i) {
            colony.done.clear();
            player.Step(colony);
            chosen += std::to_string(colony.done.front().index);
        }
        return chosen;
    };
    EXPECT_EQ(choices(3), choices(3));
    EXPECT_NE(choices(3), choices(4));
    const std::string some = choices(3);
    EXPECT_NE(some.find('1'), std::string::npos);
    EXPECT_NE(some.find('2'), std::string::npos);
}

// The player reads plain numbers only, so that the rules alone can be played by it as well
// as the scene: it includes nothing but the standard library and its own plain files.
TEST(SimulatedPlayerTest, ThePlayerIncludesNothingOfTheScene) {
    const std::filesystem::path src =
        std::filesystem::path(HOPE_SOURCE_CONTENT_DIR).parent_path() / "src";
    const std::set<std::string> plain = {"simulation/ColonyView.h", "simulation/PlayerAction.h",
                                         "simulation/PlayableColony.h",
                                         "simulation/SimulatedPlayer.h", "simulation/Strategy.h"};
    for (const std::string& header : plain) {
        const std::string source = header.substr(0, header.size() - 1) + "cpp";
        ASSERT_TRUE(std::filesystem::exists(src / header)) << header;
        // Headers of plain data have no source of their own.
        for (const std::string& file : {header, source}) {
            std::ifstream in(src / file);
            for (std::string line; std::getline(in, line);) {
                if (line.rfind("#include \"", 0) != 0) continue;
                const std::string included = line.substr(10, line.find('"', 10) - 10);
                EXPECT_EQ(plain.count(included), 1u) << file << " includes " << included;
            }
        }
    }
}

}  // namespace
}  // namespace hope
