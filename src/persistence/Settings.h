#pragma once

#include <string>
#include <utility>
#include <vector>

namespace hope {

class SaveStore;

// The player's settings and the record of endings met: kept in the store beside the saved
// game but belonging to the player, not to one game, so a new game and deleted data leave
// them as they were.
namespace settings {

inline constexpr const char* MusicVolume = "SettingMusicVolume";      // float 0–1
inline constexpr const char* EffectsVolume = "SettingEffectsVolume";  // float 0–1
// Where the desktop's window was left: text "x y w h", and " fullscreen" when it filled the
// screen (the place is then the one it comes back to).
inline constexpr const char* WindowPlace = "SettingWindowPlace";
// The four endings of day 300, 1 to 4, and the three ways a leader dies: 1 hope ran out,
// 2 the first settlers rose, 3 the financiers rose. An integer 1 once met.
std::string EndingMet(int ending);
std::string LossMet(int cause);

inline constexpr float kDefaultMusicVolume = 0.7f;
inline constexpr float kDefaultEffectsVolume = 0.8f;
float Music(const SaveStore& store);
float Effects(const SaveStore& store);

// The settings held aside while the store is erased, to be written back after.
struct Kept {
    std::vector<std::pair<std::string, float>> floats;
    std::vector<std::pair<std::string, int>> ints;
    std::vector<std::pair<std::string, std::string>> texts;
};
Kept Keep(const SaveStore& store);
void PutBack(SaveStore& store, const Kept& kept);

}  // namespace settings
}  // namespace hope
