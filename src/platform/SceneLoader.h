#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace hope {

class Scene;
struct Services;

// Scenes by name. Loading is recorded and carried out when the frame ends: the old
// scene's objects and routines end then, and the new scene starts.
class SceneLoader {
  public:
    using Builder = std::function<std::unique_ptr<Scene>(Services&)>;

    void Register(const std::string& name, Builder builder);
    bool Has(const std::string& name) const { return builders_.count(name) != 0; }
    // The scene the builder makes, its components' links checked (Scene::CheckWiring).
    std::unique_ptr<Scene> Build(const std::string& name, Services& services) const;

    void LoadScene(const std::string& name) { pending_ = name; }
    bool HasPending() const { return !pending_.empty(); }
    std::string TakePending();

  private:
    std::map<std::string, Builder> builders_;
    std::string pending_;
};

}  // namespace hope
