/*
 * Reaches the scene through the owning object, and from there the services, routines and frame
 * time a component asks for.
 */
#include "platform/SceneComponent.h"

#include "platform/Scene.h"
#include "platform/SceneObject.h"

namespace hope {

// Needs an owner that has a scene. Attach() sets the owner after construction, so a component's
// constructor cannot call this.
Scene& SceneComponent::scene() const {
    return *owner_->GetScene();
}
Services& SceneComponent::services() const {
    return scene().services();
}

void SceneComponent::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    Touch();
}

bool SceneComponent::IsActiveAndEnabled() const {
    return enabled_ && owner_ != nullptr && owner_->ActiveInHierarchy();
}

Routine SceneComponent::StartRoutine(Routine routine) {
    return scene().Routines().Start(std::move(routine), this);
}

void SceneComponent::StopRoutine(const Routine& routine) {
    scene().Routines().Stop(routine);
}

void SceneComponent::StopAllRoutines() {
    scene().Routines().StopAllOf(this);
}

double SceneComponent::DeltaTime() const {
    return scene().DeltaTime();
}

// Does nothing without an owner or scene, so setters also work before the component is attached.
void SceneComponent::Touch() const {
    if (owner_ != nullptr && owner_->GetScene() != nullptr) owner_->GetScene()->Touch();
}

}  // namespace hope
