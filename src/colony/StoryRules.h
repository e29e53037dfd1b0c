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

// The day's episode, told as the story goes on: episodeAt(e) is the e-th of the schedule
// (none where the content has none), play(episode) tells it. The day's episode is the one
// begun on it, whatever path its answers have set since: broken off in the middle, that one
// goes on (underWay(episode)); played through (finishedToday(episode)), the day has had its
// episode and the card stays. Else each episode due along the path, in schedule order, each
// on its own: the path is read again after each, as an episode's answer may set it.
template <typename Episode, typename EpisodeAt, typename UnderWay, typename FinishedToday,
          typename Play>
void TellTheDaysEpisode(float day, const Colony::Story& story, const Episode& none,
                        EpisodeAt&& episodeAt, UnderWay&& underWay, FinishedToday&& finishedToday,
                        Play&& play) {
    for (std::size_t e = 0; e < kEpisodes; ++e) {
        const Episode episode = episodeAt(e);
        if (EpisodeOfTheDay(e, day) && !(episode == none) && underWay(episode)) {
            play(episode);
            return;
        }
    }
    for (std::size_t e = 0; e < kEpisodes; ++e) {
        const Episode episode = episodeAt(e);
        if (EpisodeOfTheDay(e, day) && !(episode == none) && finishedToday(episode)) return;
    }
    for (std::size_t e = 0; e < kEpisodes; ++e) {
        if (EpisodeDue(e, day, story)) play(episodeAt(e));
    }
}

// An episode brings the rich: their cards join the deck and the balance counts from now on.
void RichArrive(Colony::Deck& deck);

// An episode's answer sets the path the rest of the story follows.
void ChoosePath(Colony::Story& story, int path);

}  // namespace hope::rules
