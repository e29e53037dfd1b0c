#pragma once

namespace hope {

// The days of the day counter on which a story episode can start. The card choice leaves
// the card on show on them; the shipyard holds its arrival button back on them.
inline constexpr float kEpisodeDays[7] = {30, 70, 110, 150, 190, 240, 300};

// One of the seven, or, without the last, one of the first six (most of the shipyard's
// arrival tests leave day 300 out).
constexpr bool IsEpisodeDay(float day, bool withLastEpisode = true) {
    for (float episode : kEpisodeDays) {
        if (day == episode) return withLastEpisode || episode != kEpisodeDays[6];
    }
    return false;
}

}  // namespace hope
