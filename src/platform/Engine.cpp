#include "platform/Engine.h"

#include <algorithm>

#include "platform/SqliteSaveStore.h"

namespace hope {

Engine::Engine(SaveStore& store, std::uint64_t seed, AudioOutput* audio, Device* device)
    : store_(store),
      random_(seed),
      device_(device != nullptr ? device : &desktopDevice_),
      audio_(audio != nullptr ? audio : &recording_),
      services_{store_,    random_, log_,    keyboard_,  *device_,
                language_, *audio_, loader_, saveHealth_} {
    saveHealth_.readOnly = !store_.CanSave();
}

bool Engine::FlushStore() {
    // Said once when the save was opened; not a failure to try again.
    if (!store_.CanSave()) return false;
    const bool saved = store_.Flush();
    if (saved) {
        saveHealth_.failing = false;
        retryFrames_ = kFirstRetryFrames;
    } else {
        // A disk that refused once is likely to refuse again soon (a full disk stays full
        // until someone frees it): each failure waits twice as long before the next try.
        if (saveHealth_.failing) retryFrames_ = std::min(retryFrames_ * 2, kLongestRetryFrames);
        saveHealth_.failing = true;
        ++saveHealth_.failedFlushes;
        lastFailedFrame_ = frames_;
    }
    return saved;
}

void Engine::ReportOpening(const SqliteSaveStore& opened) {
    if (!opened.MovedAsideTo().empty()) ReportSaveMovedAside(opened.MovedAsideTo().string());
    if (opened.Unopened() == SaveHealth::Unopened::No) return;
    saveHealth_.unopened = opened.Unopened();
    saveHealth_.unopenedPath = opened.Path().string();
    saveHealth_.unopenedReason = opened.UnopenedReason();
    saveHealth_.readOnly = false;
}

Engine::~Engine() {
    // The scene's components may still talk to the services while they go.
    scene_.reset();
}

bool Engine::LoadScene(const std::string& name) {
    if (!loader_.Has(name)) {
        log_.Warning("There is no scene named \"" + name + "\"; staying in the current one.");
        return false;
    }
    // The old scene ends before the new one is built: its routines stop, its objects go.
    scene_.reset();
    scene_ = loader_.Build(name, services_);
    ++sceneChanges_;
    if (scene_) scene_->SetUnseen(unseen_);
    if (scene_) scene_->Start();
    return scene_ != nullptr;
}

void Engine::Frame(double frameTime) {
    if (paused_) return;
    ++frames_;
    if (scene_) scene_->Frame(frameTime);
    keyboard_.EndFrame();
    // A choice is on disk by the end of its frame: a process killed at any moment loses at
    // most the action in progress. A failed commit keeps the values and tries again, after
    // a second at first and at longer intervals while the disk goes on refusing.
    // A save without write access is not retried: nothing would ever change that.
    if (store_.CanSave() && store_.HasUnflushedChanges() &&
        (!saveHealth_.failing || frames_ - lastFailedFrame_ >= retryFrames_)) {
        FlushStore();
    }
    if (loader_.HasPending()) LoadScene(loader_.TakePending());
}

std::uint64_t Engine::Revision() const {
    return (sceneChanges_ << 40) + (scene_ ? scene_->Revision() : 0);
}

}  // namespace hope
