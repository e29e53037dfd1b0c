#pragma once

#include <string>

#include "colony/Colony.h"

namespace hope::rules {

// The days the seven stages of the colony's tasks begin on.
inline constexpr int kTaskStages = 7;
inline constexpr int kStageDays[kTaskStages] = {0, 30, 70, 110, 150, 190, 240};

// Whether the colony has done a stage's deed, by the deed's name in the task file:
// "everyoneWorks" (every hand of the labour force on a line), "harbourBuilt" (begun is
// enough) or "shipSent" (one ever sent). A name of none of them is never done.
bool DeedDone(const Colony& colony, const std::string& deed);

}  // namespace hope::rules
