#pragma once

#include <cstddef>

#include "colony/Colony.h"

namespace hope::rules {

// When the colony hears of a ship back home. A ship is heard of on any day but an
// episode's (day 300's last episode aside): its bell rings and, tapped, the ship tells what
// it brought.

// Whether a ship back and waiting may be heard of today: its bell may ring.
bool BellRings(const Colony::Fleet& fleet, float day);
// Whether the ship of that city is heard of when the bell is tapped today.
bool HeardToday(const Colony::Fleet& fleet, std::size_t city, float day);
// The bell once a city's ship has had its day at sea (counted: it was away and counted
// down), from whether it showed before. A ship still coming leaves it as it was, except
// İstanbul's home today outside every episode's day; any other city's turn sets it to
// whether the bell rings.
bool BellAfterDayAtSea(const Colony::Fleet& fleet, std::size_t city, bool counted, float day,
                       bool shown);

}  // namespace hope::rules
