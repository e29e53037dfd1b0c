#pragma once

#include <cstdint>

#include <memory>

#include "platform/Routine.h"
#include "platform/Services.h"

namespace hope {

class Scene;
class SceneObject;

// The base of every component: attached to one SceneObject, created by a scene builder.
// The scene calls Awake() once when the component is created (at scene start for the
// builder's components), Start() once before its first frame, Update() every frame
// while the component is enabled and its object active in the hierarchy, and OnShown()
// each time, after Awake, its object comes into view: becomes active in the hierarchy
// after it was not.
class SceneComponent {
  public:
    virtual ~SceneComponent() = default;
    SceneComponent() = default;
    SceneComponent(const SceneComponent&) = default;
    SceneComponent& operator=(const SceneComponent&) = delete;

    virtual void Awake() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void OnShown() {}

    // Throws std::logic_error naming each link this component cannot work without that its
    // builder left unmade (see Wiring). The scene loader asks every component of the scene
    // once the builder is done and before the scene starts, so a new kind of component is
    // checked without anyone calling it by hand. A component with no links has nothing to
    // say; one whose link a scene may rightly leave unmade says so in its own check.
    virtual void CheckWiring() const {}

    // A copy for Scene::Instantiate. Components that cannot be copied return nullptr and
    // are left out of the copy.
    virtual std::unique_ptr<SceneComponent> Clone() const { return nullptr; }

    // True while the component changes the screen by itself (an animation playing,
    // particles alive), so the window keeps drawing.
    virtual bool IsAnimating() const { return false; }

    SceneObject& owner() const { return *owner_; }
    bool Attached() const { return owner_ != nullptr; }
    Scene& scene() const;
    Services& services() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled and on an object that is active in the hierarchy.
    bool IsActiveAndEnabled() const;

    Routine StartRoutine(Routine routine);
    void StopRoutine(const Routine& routine);
    void StopAllRoutines();
    // The time since the last frame, in seconds.
    double DeltaTime() const;

  protected:
    // Marks the scene as changed, so the window redraws.
    void Touch() const;

  private:
    friend class SceneObject;
    friend class Scene;
    SceneObject* owner_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    // Whether the kind has an Update of its own (set when it is added to an object).
    bool updates_ = false;
    // Out of the frame's steps while its object is hidden; its place in them when shown.
    bool resting_ = false;
    std::uint64_t stepOrder_ = 0;
};

// Gives a component a Clone() that copies it field by field.
template <typename Derived, typename Base = SceneComponent>
class CopyableComponent : public Base {
  public:
    std::unique_ptr<SceneComponent> Clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
};

}  // namespace hope
