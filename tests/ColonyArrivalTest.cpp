#include <gtest/gtest.h>

#include <string>

#include "colony/ArrivalRules.h"
#include "colony/Colony.h"
#include "colony/EconomyRules.h"

namespace hope {
namespace {

// A fleet with the ship of one city sent on day 0 and `days` of its days at sea passed.
Colony::Fleet SentTo(std::size_t city, int days) {
    Colony::Fleet fleet;
    fleet.GörevdekiShip = 1;
    fleet.ShipGittiMi[city] = 1;
    fleet.ShipReturnTime[city] = Colony::Fleet::kDaysAway[city];
    for (int d = 0; d < days; ++d) rules::ShipDayAtSea(fleet, city);
    return fleet;
}

struct Bell {
    const char* what;
    std::size_t city;
    int daysAtSea;
    // The city whose turn of the day at sea is told, and whether it counted down.
    std::size_t turn;
    bool counted;
    float day;
    bool shownBefore;
    bool shownAfter;
};

// The bell of a ship back home, as the shipyard shows it city by city through a day at sea.
TEST(ColonyArrivalTest, TheBellRingsForAShipHomeOutsideTheEpisodesDays) {
    const Bell cases[] = {
        {"Paris's ship home, another city's turn", 2, 3, 0, false, 12, false, true},
        {"Paris's ship home on an episode's day", 2, 3, 0, false, 30, true, false},
        {"Paris's ship home on day 300, the last episode's", 2, 3, 0, false, 300, false, true},
        {"Paris's ship still at sea, another city's turn", 2, 1, 0, false, 12, true, false},
        {"Paris's ship counting down keeps the bell", 2, 1, 2, true, 12, true, true},
        {"Paris's ship coming home on its turn leaves it to the next", 2, 3, 2, true, 12, false,
         false},
        {"İstanbul's ship home on its turn rings", 3, 1, 3, true, 12, false, true},
        {"İstanbul's ship home on day 300 keeps it silent", 3, 1, 3, true, 300, false, false},
    };
    for (const Bell& c : cases) {
        const Colony::Fleet fleet = SentTo(c.city, c.daysAtSea);
        EXPECT_EQ(rules::BellAfterDayAtSea(fleet, c.turn, c.counted, c.day, c.shownBefore),
                  c.shownAfter)
            << c.what;
    }
}

TEST(ColonyArrivalTest, AShipIsHeardOfOnlyWhenHomeAndNotOnAnEpisodesDay) {
    const Colony::Fleet home = SentTo(1, 2);
    EXPECT_TRUE(rules::HeardToday(home, 1, 12));
    EXPECT_FALSE(rules::HeardToday(home, 1, 70));
    EXPECT_FALSE(rules::HeardToday(home, 0, 12));
    EXPECT_FALSE(rules::HeardToday(SentTo(1, 1), 1, 12));
    Colony::Fleet received = home;
    rules::CloseMission(received, 1);
    EXPECT_FALSE(rules::HeardToday(received, 1, 12));
    EXPECT_FALSE(rules::BellRings(received, 12));
}

}  // namespace
}  // namespace hope
