#include "platform/Engine.h"

namespace hope {

Engine::Engine(SaveStore& store, std::uint64_t seed, AudioOutput* audio)
    : store_(store),
      random_(seed),
      audio_(audio != nullptr ? audio : &recording_),
      services_{store_, random_, log_, keyboard_, device_, language_, *audio_, loader_} {}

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
    if (scene_) scene_->Start();
    return scene_ != nullptr;
}

void Engine::Frame(double frameTime) {
    if (paused_) return;
    ++frames_;
    if (scene_) scene_->Frame(frameTime);
    keyboard_.EndFrame();
    if (loader_.HasPending()) LoadScene(loader_.TakePending());
}

std::uint64_t Engine::Revision() const {
    return (sceneChanges_ << 40) + (scene_ ? scene_->Revision() : 0);
}

}  // namespace hope
