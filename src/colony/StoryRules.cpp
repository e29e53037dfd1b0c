/*
 * Tests a scheduled episode against the day and the path, and records the path chosen and the
 * rich's arrival; e must be below kEpisodes.
 */
#include "colony/StoryRules.h"

namespace hope::rules {

bool EpisodeOfTheDay(std::size_t e, float day) {
    return kEpisodeDates[e].day == day;
}

bool EpisodeDue(std::size_t e, float day, const Colony::Story& story) {
    const EpisodeDate& date = kEpisodeDates[e];
    return EpisodeOfTheDay(e, day) && (date.path == 0 || date.path == story.HangiYol);
}

void RichArrive(Colony::Deck& deck) {
    deck.ZenginlerGeldiMi = 1;
}

void ChoosePath(Colony::Story& story, int path) {
    story.HangiYol = path;
}

}  // namespace hope::rules
