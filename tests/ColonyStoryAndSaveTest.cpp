/*
 * Checks which story episode is told on a given day and path, when a task's deed counts as done,
 * and how a colony's fields are tied to the keys they are saved under. The schedule tests set a
 * path with ChoosePath and then ask the rules what is due, first for single episodes and then
 * through the routine that tells them one after another. The save tests write through the pointers
 * held in the rows and read the colony's own fields back, which shows a row tied to the wrong
 * field.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "colony/ColonySave.h"
#include "colony/StoryRules.h"
#include "colony/TaskRules.h"

// The story's schedule and the saved rows on a bare colony.
namespace hope {
namespace {

TEST(ColonyStoryAndSaveTest, EachEpisodeDayTellsTheEpisodesOfItsPath) {
    struct Case {
        float day;
        int path;
        std::vector<std::size_t> due;
    };
    const Case cases[] = {
        {30, 0, {0}},  {30, 3, {0}},   {31, 0, {}},   {70, 1, {1}},  {70, 2, {}},
        {110, 2, {3}}, {150, 4, {4}},  {190, 1, {5}}, {240, 2, {7}}, {300, 0, {}},
        {300, 1, {8}}, {300, 4, {11}}, {299, 4, {}},
    };
    // An episode belongs to one exact day: 30 tells episode 0, 31 tells nothing. From day 70 on
    // the path matters too, so day 70 has episode 1 on path 1 and none on path 2.
    for (const Case& c : cases) {
        Colony colony;
        rules::ChoosePath(colony.story, c.path);
        std::vector<std::size_t> due;
        // The whole schedule is asked, so an episode that is due when it should not be also fails
        // the comparison.
        for (std::size_t e = 0; e < rules::kEpisodes; ++e)
            if (rules::EpisodeDue(e, c.day, colony.story)) due.push_back(e);
        EXPECT_EQ(due, c.due) << "day " << c.day << ", path " << c.path;
    }
}

TEST(ColonyStoryAndSaveTest, TheDaysEpisodeGoesOnIsToldOnceOrIsTheOneDueOnThePath) {
    // Episodes by number, 100 and up in schedule order; the content lacks the third of path 2.
    const auto episodeAt = [](std::size_t e) { return e == 3 ? -1 : 100 + static_cast<int>(e); };
    struct Case {
        const char* what;
        float day;
        int path;
        int underWay, finished;  // -1: none
        int pathSetByTelling;    // the path an episode's answer sets as it is told; -1: none
        std::vector<int> told;
    };
    // Day 110 has entry 2 on path 1 and entry 3 on path 2. Episode 102 under way on day 110 is
    // therefore told even on path 2, while on day 150 it is passed over and 104 is told. A missing
    // entry still reaches the teller, as -1, so a teller has to cope with that number.
    const Case cases[] = {
        {"the episode due on the path", 110, 1, -1, -1, -1, {102}},
        {"one the content lacks is asked for, and the teller finds none", 110, 2, -1, -1, -1, {-1}},
        {"broken off, it goes on whatever path was set since", 110, 2, 102, -1, -1, {102}},
        {"under way on another day, it is not the day's", 150, 0, 102, -1, -1, {104}},
        {"told through today: the day has had its episode", 110, 1, -1, 102, -1, {}},
        {"the path an episode sets is read for the next", 300, 1, -1, -1, 2, {108, 109}},
    };
    for (const Case& c : cases) {
        Colony colony;
        rules::ChoosePath(colony.story, c.path);
        std::vector<int> told;
        rules::TellTheDaysEpisode(
            c.day, colony.story, -1, episodeAt, [&](int e) { return e == c.underWay; },
            [&](int e) { return e == c.finished; },
            [&](int e) {
                told.push_back(e);
                // This changes the very story the routine is working through. On day 300, episode
                // 108 is told on path 1, the path becomes 2, and 109 is then due as well; a path
                // read once at the start would miss it.
                if (c.pathSetByTelling >= 0) rules::ChoosePath(colony.story, c.pathSetByTelling);
            });
        EXPECT_EQ(told, c.told) << c.what;
    }
}

TEST(ColonyStoryAndSaveTest, ATasksDeedIsDoneByWhatTheColonyHasDone) {
    Colony colony;
    colony.ledger.LaborPopulation = 80;
    // One worker short of the 80 available, so the deed is not done yet.
    colony.labour.WorkingPopulation = 79;
    EXPECT_FALSE(rules::DeedDone(colony, "everyoneWorks"));
    colony.labour.WorkingPopulation = 80;
    EXPECT_TRUE(rules::DeedDone(colony, "everyoneWorks"));
    colony.ledger.LaborPopulation = 0;
    colony.labour.WorkingPopulation = 0;
    EXPECT_FALSE(rules::DeedDone(colony, "everyoneWorks")) << "nobody to work is not everyone";
    EXPECT_FALSE(rules::DeedDone(colony, "harbourBuilt"));
    colony.construction.LimanİnşaEdildiMi = 1;
    EXPECT_TRUE(rules::DeedDone(colony, "harbourBuilt")) << "begun is enough";
    EXPECT_FALSE(rules::DeedDone(colony, "shipSent"));
    // A mark on one city is enough, with the others left as they were.
    colony.fleet.ShipGittiMi[3] = 2;
    EXPECT_TRUE(rules::DeedDone(colony, "shipSent")) << "one sent and home again";
    // A deed name the rules do not know counts as not done.
    EXPECT_FALSE(rules::DeedDone(colony, "somethingElse"));
}

TEST(ColonyStoryAndSaveTest, EverySavedRowHasAKeyOfItsOwnAndMirrorsItsField) {
    Colony colony;
    std::set<std::string> keys;
    // Each row gets a number of its own within its type: whole numbers run 1, 2, 3 and floats 0.5,
    // 1.5, 2.5. Two rows swapped or tied to the same field would then show in the values below.
    std::int32_t whole = 1;
    float part = 0.5f;
    for (const SavedRow& row : SavedRows(colony)) {
        EXPECT_TRUE(keys.insert(row.key).second) << row.key << " twice";
        // A row points either at a float or at a 32-bit whole number in the colony, so the colony
        // has to outlive its rows.
        if (auto* const* f = std::get_if<float*>(&row.field)) {
            **f = part;
            part += 1;
        } else {
            *std::get<std::int32_t*>(row.field) = whole++;
        }
    }
    // The path has a row apart from SavedRows, so its key is checked against the rest here and
    // adds the one to the count.
    EXPECT_TRUE(keys.insert(PathRow(colony).key).second);
    *std::get<std::int32_t*>(PathRow(colony).field) = 3;
    EXPECT_EQ(keys.size(), kSavedRows + 1);
    // The rows in their written order land in the fields they name.
    EXPECT_EQ(colony.ledger.Time, 0.5f);
    // The third float row, so 0.5 + 2 = 2.5. ExtraWorkTime is the twelfth, 11.5, and lawLeftDay
    // the first whole number. Moving a row within the list changes these figures.
    EXPECT_EQ(colony.ledger.iron, 2.5f);
    EXPECT_EQ(colony.ledger.ExtraWorkTime, 11.5f);
    EXPECT_EQ(colony.laws.lawLeftDay, 1);
    EXPECT_EQ(colony.construction.ÜniversiteİnşaEdildiMi, 6);
    EXPECT_EQ(colony.deck.ZenginlerGeldiMi, 8);
    EXPECT_EQ(colony.story.HangiYol, 3);
    EXPECT_EQ(std::string(SavedRows(colony)[kRowsBeforeThePath].key), keys::GörevdekiShip)
        << "the path is read just before the ships away";
}

TEST(ColonyStoryAndSaveTest, EachLineAndCityKeepsItsRowsUnderItsIndex) {
    Colony colony;
    const auto line = LineRows(colony, 2, false);
    EXPECT_EQ(line[0].key, "increasePrices2");
    EXPECT_EQ(line[1].key, "çarpanlar2");
    EXPECT_EQ(line[2].key, "seviyeler2");
    EXPECT_TRUE(line[1].olderKey.empty()) << "a primary row was never spelled otherwise";
    EXPECT_EQ(std::get<float*>(line[1].field), &colony.labour.Çarpanlar[2]);
    // Backup keys carry the index at the very end. The older spelling had it before the suffix,
    // and the row remembers that as a second key.
    const auto backup = LineRows(colony, 2, true);
    EXPECT_EQ(backup[1].key, "çarpanlarYedek2");
    EXPECT_EQ(backup[1].olderKey, "çarpanlar2Yedek");
    const auto city = CityRows(colony, 3, true);
    EXPECT_EQ(city[0].key, "shipReturnTimeYedek3");
    EXPECT_EQ(city[1].key, "shipGittiMiYedek3");
    // A backup row has a different key but points at the live field, so a value read from the
    // backup lands in the colony itself.
    EXPECT_EQ(std::get<std::int32_t*>(city[1].field), &colony.fleet.ShipGittiMi[3]);
}

}  // namespace
}  // namespace hope
