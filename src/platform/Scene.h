#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/Routine.h"
#include "platform/SceneObject.h"
#include "platform/Services.h"

namespace hope {

// A scene: the tree of objects under one root, the components on them in the order the
// builder created them, and the routines they run. Destroying an object is recorded and
// carried out when the frame ends.
class Scene {
  public:
    Scene(std::string name, Services& services);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return name_; }
    // A number no other scene of this run has had: a scene made where one was freed has
    // the old one's address, never its serial.
    std::uint64_t Serial() const { return serial_; }
    Services& services() const { return services_; }
    SceneObject& Root() { return *root_; }
    const SceneObject& Root() const { return *root_; }

    // A new object under the parent, or under the root.
    SceneObject& CreateObject(std::string name, SceneObject* parent = nullptr);
    // A deep copy of a template (its copyable components included) at a centre position
    // and rotation, under the parent or the root. Its components awake at once and start
    // before the next frame.
    SceneObject& Instantiate(const SceneObject& original, Vec2 position, float rotation,
                             SceneObject* parent = nullptr);
    void Destroy(SceneObject& object);

    // Every active object with the tag, in scene order.
    std::vector<SceneObject*> FindObjectsWithTag(const std::string& tag) const;
    // The first object with the name that is active in the hierarchy, as a tap finds it.
    SceneObject* FindActive(const std::string& name) const;
    // The first object with the name, active or not.
    SceneObject* Find(const std::string& name) const;

    // Asks every component whether its builder made all its links; throws one
    // std::logic_error naming each link left unmade, once however many copies share it.
    void CheckWiring() const;

    // Awakes and starts the builder's components, in creation order.
    void Start();
    bool Started() const { return started_; }
    // One frame: pending starts, every Update, the routines; then the end of the frame.
    void Frame(double frameTime);
    double DeltaTime() const { return deltaTime_; }
    double TimeSinceStart() const { return time_; }

    RoutineScheduler& Routines() { return routines_; }

    // Frames keep coming until this time of the scene's clock, as if something animated:
    // what waits for time to pass without a routine (a button that answers a moment after
    // it comes into view) needs a clock that moves.
    void KeepFramesUntil(double time);
    // The frame time still to run for that; 0 when none.
    double SecondsOfFramesKept() const;

    // Counts the particle effects started in this scene, so that each draws its own stream
    // and a scene looks the same each time it is played, whatever ran before it.
    unsigned CountEffectStarted() { return ++effectsStarted_; }

    // Bumped by every visible change; the window redraws when it moves.
    std::uint64_t Revision() const { return revision_; }
    void Touch() { ++revision_; }
    // True while something animates by itself: routines, animations, particles.
    bool IsAnimating() const;

    // No screen shows this scene (a game played at full speed): what only feeds the
    // picture, as particles do, need not be worked out.
    bool Unseen() const { return unseen_; }
    void SetUnseen(bool unseen) { unseen_ = unseen; }

    // How the player asked the scene to be shown: every text drawn this many times its own
    // size (as far as its frame holds it), and motion calmed for those whom it troubles.
    float TextScale() const { return textScale_; }
    void SetTextScale(float scale);
    bool ReducedMotion() const { return reducedMotion_; }
    void SetReducedMotion(bool reduced);

  private:
    friend class SceneObject;
    void Register(SceneComponent& component);
    void Unregister(const SceneObject& object);
    void ApplyDestroys();
    void StartPending();
    // A component whose object is hidden or shown leaves the frame's steps or takes its
    // place in them again.
    void Rest(SceneComponent& component);
    void Wake(SceneComponent& component);
    void DropStep(std::size_t at);

    std::string name_;
    std::uint64_t serial_;
    Services& services_;
    std::unique_ptr<SceneObject> root_;
    std::vector<SceneComponent*> components_;
    // Those of components_ that have an Update and whose object shows, in the same order:
    // what a frame steps. Most components sit on hidden cards, and a frame that looked at
    // each of them would cost more with every card of the deck.
    struct Stepping {
        SceneComponent* component;
        const SceneObject* owner;
        std::uint64_t order;
    };
    std::vector<Stepping> updating_;
    std::uint64_t nextStepOrder_ = 0;
    // The next of updating_ the frame under way steps.
    std::size_t nextStep_ = 0;
    std::vector<SceneComponent*> pendingStart_;
    std::vector<SceneObject*> pendingDestroy_;
    RoutineScheduler routines_;
    bool started_ = false;
    bool unseen_ = false;
    float textScale_ = 1.0f;
    bool reducedMotion_ = false;
    double deltaTime_ = 0.0;
    double time_ = 0.0;
    double framesUntil_ = 0.0;
    unsigned effectsStarted_ = 0;
    std::uint64_t revision_ = 0;
};

}  // namespace hope
