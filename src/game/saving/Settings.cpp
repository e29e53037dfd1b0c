/*
 * Reads the player's settings from the store, with a default or the nearest allowed value where
 * the stored one is missing or out of range, and carries them over an erase. The readers leave the
 * store unchanged, so a default is not saved by being read. Keep must run before the erase and
 * PutBack after it, with Kept holding the copies in between.
 */
#include "game/saving/Settings.h"

#include <algorithm>

#include "platform/SaveStore.h"

namespace hope::settings {

std::string EndingMet(int ending) {
    return "GalleryEnding" + std::to_string(ending);
}

std::string LossMet(int cause) {
    return "GalleryLoss" + std::to_string(cause);
}

namespace {

float Volume(const SaveStore& store, const char* key, float fallback) {
    if (!store.HasKey(key)) return fallback;
    return std::clamp(store.GetFloat(key), 0.0f, 1.0f);
}

}  // namespace

float Music(const SaveStore& store) {
    return Volume(store, MusicVolume, kDefaultMusicVolume);
}

float Effects(const SaveStore& store) {
    return Volume(store, EffectsVolume, kDefaultEffectsVolume);
}

// The kind is checked first, so a 2 stored as a float counts as 0, and so does the integer 3, one
// past the last size.
int TextSizeOf(const SaveStore& store) {
    if (store.KindOf(TextSize) != SaveStore::Kind::Int) return 0;
    const int size = store.GetInt(TextSize);
    return size >= 0 && size < kTextSizes ? size : 0;
}

float TextScaleOf(int textSize) {
    // The largest makes the smallest text of a phone, 12 CSS px, nearly 17.
    constexpr float kScales[kTextSizes] = {1.0f, 1.2f, 1.4f};
    return textSize >= 0 && textSize < kTextSizes ? kScales[textSize] : 1.0f;
}

namespace {

// A stored yes or no: 0 or 1 as an integer, else the fallback.
bool Flag(const SaveStore& store, const char* key, bool fallback) {
    if (store.KindOf(key) != SaveStore::Kind::Int) return fallback;
    const int value = store.GetInt(key);
    // A stored 2 is neither yes nor no and gives the fallback: the device's wish for
    // MotionReduced, true for HapticsOn.
    return value == 0 || value == 1 ? value == 1 : fallback;
}

}  // namespace

bool MotionReduced(const SaveStore& store, bool deviceAsks) {
    return Flag(store, ReducedMotion, deviceAsks);
}

bool HapticsOn(const SaveStore& store) {
    return Flag(store, Haptics, true);
}

Kept Keep(const SaveStore& store) {
    Kept kept;
    for (const char* key : {MusicVolume, EffectsVolume}) {
        if (store.HasKey(key)) kept.floats.emplace_back(key, store.GetFloat(key));
    }
    std::vector<std::string> flags;
    for (int i = 1; i <= 4; ++i) flags.push_back(EndingMet(i));
    for (int i = 1; i <= 3; ++i) flags.push_back(LossMet(i));
    // A new integer setting has to be named here, or PutBack cannot restore it.
    for (const char* key : {TextSize, ReducedMotion, Haptics}) flags.emplace_back(key);
    for (const std::string& key : flags) {
        // Absent keys are left out, not kept as 0: a ReducedMotion written back as 0 would count
        // as a choice and override the device's wish.
        if (store.HasKey(key)) kept.ints.emplace_back(key, store.GetInt(key));
    }
    if (store.HasKey(WindowPlace))
        kept.texts.emplace_back(WindowPlace, store.GetString(WindowPlace));
    return kept;
}

void PutBack(SaveStore& store, const Kept& kept) {
    for (const auto& [key, value] : kept.floats) store.SetFloat(key, value);
    for (const auto& [key, value] : kept.ints) store.SetInt(key, value);
    for (const auto& [key, value] : kept.texts) store.SetString(key, value);
}

}  // namespace hope::settings
