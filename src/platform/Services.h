#pragma once

namespace hope {

class SaveStore;
class RandomSource;
class Log;
class Keyboard;
class Device;
class LanguageSetting;
class AudioOutput;
class SceneLoader;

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
};

}  // namespace hope
