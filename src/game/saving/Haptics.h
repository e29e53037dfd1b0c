#pragma once

namespace hope {

struct Services;

// A short vibration where the phone has one and the player has not switched it off: a tap
// under the thumb for a choice made, a longer one for a warning (not enough in the stores,
// the colony lost).
namespace haptics {

inline constexpr int kChoiceMilliseconds = 12;
inline constexpr int kWarningMilliseconds = 45;

void Choice(Services& services);
void Warning(Services& services);

}  // namespace haptics
}  // namespace hope
