#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "content/ContentPlace.h"

namespace hope {

// Someone the story sends away: from the day on, on these paths (every path when none are
// named), they are no longer in the colony. Kept by path and day rather than as a saved
// fact, so a game saved before these were written knows who has gone too.
struct Leaving {
    std::string who;
    std::vector<int> paths;
    int day = 0;
    ContentPlace place;
};

// Not a face of the cards but someone who can leave all the same: the player, who may step
// down at the end of the story.
inline constexpr const char* kLeader = "leader";

// Whether the person is still in the colony on this day of this path.
inline bool StillPresent(const std::vector<Leaving>& leaves, const std::string& who, int path,
                         int day) {
    for (const Leaving& leaving : leaves) {
        if (leaving.who != who || day < leaving.day) continue;
        if (leaving.paths.empty() ||
            std::find(leaving.paths.begin(), leaving.paths.end(), path) != leaving.paths.end()) {
            return false;
        }
    }
    return true;
}

}  // namespace hope
