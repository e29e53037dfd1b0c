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
// An integer: 0 normal, 1 large, 2 largest.
inline constexpr const char* TextSize = "SettingTextSize";
// An integer 1 for calm motion, 0 for full; absent while the player has not chosen, when
// the device's own wish is followed.
inline constexpr const char* ReducedMotion = "SettingReducedMotion";
// An integer 1 for a short vibration on a choice and a warning, 0 for none; absent is on.
inline constexpr const char* Haptics = "SettingHaptics";
// The four endings of day 300, 1 to 4, and the three ways a leader dies: 1 hope ran out,
// 2 the first settlers rose, 3 the financiers rose. An integer 1 once met.
std::string EndingMet(int ending);
std::string LossMet(int cause);

inline constexpr float kDefaultMusicVolume = 0.7f;
inline constexpr float kDefaultEffectsVolume = 0.8f;
float Music(const SaveStore& store);
float Effects(const SaveStore& store);

inline constexpr int kTextSizes = 3;
// The text size chosen, 0 to kTextSizes - 1; anything else stored reads as normal.
int TextSizeOf(const SaveStore& store);
// How many times its own size every text is drawn at a text size.
float TextScaleOf(int textSize);
// Calm motion: the player's choice once made, else what the device asks for.
bool MotionReduced(const SaveStore& store, bool deviceAsks);
bool HapticsOn(const SaveStore& store);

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
