#pragma once

#include <cstddef>

#include "colony/Colony.h"
#include "colony/EpisodeDays.h"

namespace hope::rules {

// The episodes, in schedule order: the first, the second of path 1, the third of paths 1
// and 2, the fourth, the fifth of paths 1 and 2, the sixth, and the four endings.
inline constexpr std::size_t kEpisodes = 12;

// One episode's place in the story: its day and the path it is told on (0: any path).
struct EpisodeDate {
    float day;
    int path;
};
inline constexpr EpisodeDate kEpisodeDates[kEpisodes] = {{30, 0},  {70, 1},  {110, 1}, {110, 2},
                                                         {150, 0}, {190, 1}, {190, 2}, {240, 0},
                                                         {300, 1}, {300, 2}, {300, 3}, {300, 4}};

// The shipyard and the card choice hold back on the episode days: every episode is on one.
constexpr bool EveryEpisodeOnAnEpisodeDay() {
    for (const EpisodeDate& date : kEpisodeDates)
        if (!IsEpisodeDay(date.day)) return false;
    return true;
}
static_assert(EveryEpisodeOnAnEpisodeDay(), "an episode falls on a day not kept as an episode's");

// Whether episode e belongs to the day, whatever the path.
bool EpisodeOfTheDay(std::size_t e, float day);
// Whether episode e is told on the day along the story's path. Day 70 on path 2 has none.
bool EpisodeDue(std::size_t e, float day, const Colony::Story& story);

// An episode brings the rich: their cards join the deck and the balance counts from now on.
void RichArrive(Colony::Deck& deck);

// An episode's answer sets the path the rest of the story follows.
void ChoosePath(Colony::Story& story, int path);

}  // namespace hope::rules
