/*
 * Decides from the fleet and the day alone whether a returned ship may be heard of; nothing is
 * changed here.
 */
#include "colony/ArrivalRules.h"

#include "colony/EconomyRules.h"
#include "colony/EpisodeDays.h"

namespace hope::rules {

bool BellRings(const Colony::Fleet& fleet, float day) {
    return AnyReturned(fleet) && !IsEpisodeDay(day, false);
}

bool HeardToday(const Colony::Fleet& fleet, std::size_t city, float day) {
    return IsReturned(fleet, city) && !IsEpisodeDay(day, false);
}

bool BellAfterDayAtSea(const Colony::Fleet& fleet, std::size_t city, bool counted, float day,
                       bool shown) {
    if (!counted) return BellRings(fleet, day);
    // This can only turn the bell on: when it does not apply, the bell stays as shown.
    if (city == 3 && IsReturned(fleet, 3) && !IsEpisodeDay(day, true)) return true;
    return shown;
}

}  // namespace hope::rules
