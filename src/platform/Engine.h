#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/AudioOutput.h"
#include "platform/Device.h"
#include "platform/Keyboard.h"
#include "platform/LanguageSetting.h"
#include "platform/Log.h"
#include "platform/RandomSource.h"
#include "platform/SaveStore.h"
#include "platform/Scene.h"
#include "platform/SceneLoader.h"
#include "platform/Services.h"

namespace hope {

class SqliteSaveStore;

// Owns the services and the scene in play, and steps it frame by frame. The front end
// (a window, or a headless script) feeds it input and frame times.
class Engine {
  public:
    // Without an audio output the engine keeps a list of what was played; without a device
    // of the front end's own it uses the desktop one.
    explicit Engine(SaveStore& store, std::uint64_t seed = 5489u, AudioOutput* audio = nullptr,
                    Device* device = nullptr);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    Services& services() { return services_; }
    SaveStore& store() { return store_; }
    RandomSource& random() { return random_; }
    Log& log() { return log_; }
    Keyboard& keyboard() { return keyboard_; }
    Device& device() { return *device_; }
    LanguageSetting& language() { return language_; }
    SceneLoader& loader() { return loader_; }
    AudioOutput& audio() { return *audio_; }
    // The clips played, when the engine has no audio output of its own.
    RecordingAudioOutput& recordedAudio() { return recording_; }

    // Builds and starts a scene at once; false (with a warning) for an unknown name.
    bool LoadScene(const std::string& name);
    Scene* CurrentScene() { return scene_.get(); }
    // How many scenes have been loaded: tells the one shown now from any before it.
    std::uint64_t ScenesLoaded() const { return sceneChanges_; }

    // One frame: the scene's step, then the end of the frame (key presses cleared,
    // a requested scene change carried out).
    void Frame(double frameTime);
    std::uint64_t FrameCount() const { return frames_; }

    // No screen shows the scenes loaded from now on (see Scene::Unseen).
    void SetUnseen(bool unseen) { unseen_ = unseen; }

    // While paused (the app in the background) frames do nothing, routines included.
    void SetPaused(bool paused) { paused_ = paused; }
    bool Paused() const { return paused_; }

    const SaveHealth& saveHealth() const { return saveHealth_; }
    // The store was opened on a fresh file because the old one could not be read.
    void ReportSaveMovedAside(const std::string& where) { saveHealth_.movedAsideTo = where; }
    // What opening the save file found: a file moved aside, or a file that could not be
    // opened at all (which is not a save read but not written).
    void ReportOpening(const SqliteSaveStore& opened);
    // Commits what was set; called at the end of every frame in which something was set,
    // and by the front end when the app goes away.
    bool FlushStore();

    // Bumped whenever the screen may have changed: scene changes, scene revisions.
    std::uint64_t Revision() const;

  private:
    SaveStore& store_;
    RandomSource random_;
    Log log_;
    Keyboard keyboard_;
    Device desktopDevice_;
    Device* device_;
    LanguageSetting language_;
    RecordingAudioOutput recording_;
    AudioOutput* audio_;
    SceneLoader loader_;
    SaveHealth saveHealth_;
    Services services_;
    std::unique_ptr<Scene> scene_;
    std::uint64_t frames_ = 0;
    std::uint64_t sceneChanges_ = 0;
    // Frames between tries while commits fail: one second at first, doubled after each
    // failure up to a quarter of a minute.
    static constexpr std::uint64_t kFirstRetryFrames = 60;
    static constexpr std::uint64_t kLongestRetryFrames = 60 * 16;
    std::uint64_t lastFailedFrame_ = 0;
    std::uint64_t retryFrames_ = kFirstRetryFrames;
    bool paused_ = false;
    bool unseen_ = false;
};

}  // namespace hope
