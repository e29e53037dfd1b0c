#pragma once

#include <string>

namespace hope {

class SaveStore;
class RandomSource;
class Log;
class Keyboard;
class Device;
class LanguageSetting;
class AudioOutput;
class SceneLoader;

// Whether the saved game is safe on disk: the engine commits what was set at the end of
// every frame, and says here when that failed, so the game can tell the player.
struct SaveHealth {
    bool failing = false;
    unsigned long failedFlushes = 0;
    // The save can be read but never written: the game plays on and says so once.
    bool readOnly = false;
    // A save found unreadable at start-up was kept under this name; empty when none was.
    std::string movedAsideTo;
    // The save file could not be opened at all, neither read nor written: the game plays
    // in memory only, the file left as it was. Why, as far as the game can tell.
    enum class Unopened { No, NoAccess, DiskFull, NotAFile, Other };
    Unopened unopened = Unopened::No;
    std::string unopenedPath;
    // The system's own words, for the case the game cannot name.
    std::string unopenedReason;
};

// What the platform offers every component of a scene. The Engine owns the services
// (the save store excepted, which it is given) and outlives every scene.
struct Services {
    SaveStore& store;
    RandomSource& random;
    Log& log;
    Keyboard& keyboard;
    Device& device;
    LanguageSetting& language;
    AudioOutput& audio;
    SceneLoader& loader;
    const SaveHealth& saveHealth;
};

}  // namespace hope
