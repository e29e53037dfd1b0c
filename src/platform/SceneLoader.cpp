#include "platform/SceneLoader.h"

#include "platform/Scene.h"

namespace hope {

void SceneLoader::Register(const std::string& name, Builder builder) {
    builders_[name] = std::move(builder);
}

std::unique_ptr<Scene> SceneLoader::Build(const std::string& name, Services& services) const {
    auto it = builders_.find(name);
    if (it == builders_.end()) return nullptr;
    std::unique_ptr<Scene> scene = it->second(services);
    // A link left unmade stops the scene here, before anything in it has run.
    if (scene) scene->CheckWiring();
    return scene;
}

std::string SceneLoader::TakePending() {
    std::string name = std::move(pending_);
    // A moved-from string may still hold text; clearing it makes HasPending() false.
    pending_.clear();
    return name;
}

}  // namespace hope
