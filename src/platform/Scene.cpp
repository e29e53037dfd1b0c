#include "platform/Scene.h"

#include <algorithm>
#include <cassert>

namespace hope {

Scene::Scene(std::string name, Services& services)
    : name_(std::move(name)),
      services_(services),
      root_(std::make_unique<SceneObject>(this, "Root")) {
    root_->SetRect(0, 0, kLogicalWidth, kLogicalHeight);
}

Scene::~Scene() {
    // Routines hold pointers into components: they end first.
    routines_.StopAll();
    components_.clear();
    root_.reset();
}

SceneObject& Scene::CreateObject(std::string name, SceneObject* parent) {
    return (parent != nullptr ? *parent : *root_).AddChild(std::move(name));
}

namespace {

void CopyInto(const SceneObject& from, SceneObject& to) {
    to.SetTag(from.Tag());
    to.SetActive(from.ActiveSelf());
    to.SetRect(from.LocalRect());
    to.SetRotation(from.Rotation());
    to.SetScale(from.Scale());
    to.SetAlpha(from.Alpha());
}

}  // namespace

SceneObject& Scene::Instantiate(const SceneObject& original, Vec2 position, float rotation,
                                SceneObject* parent) {
    SceneObject& copy = CreateObject(original.Name(), parent);
    // Build the whole tree first and attach components afterwards, so a component that
    // looks at its children when it awakes finds them.
    struct Pending {
        const SceneObject* from;
        SceneObject* to;
    };
    std::vector<Pending> pending{{&original, &copy}};
    for (std::size_t i = 0; i < pending.size(); ++i) {
        const SceneObject& from = *pending[i].from;
        SceneObject& to = *pending[i].to;
        CopyInto(from, to);
        for (const auto& child : from.Children()) {
            pending.push_back({child.get(), &to.AddChild(child->Name())});
        }
    }
    copy.SetPosition(position);
    copy.SetRotation(rotation);
    for (const Pending& p : pending) {
        for (const auto& component : p.from->Components()) {
            if (auto cloned = component->Clone()) {
                cloned->awoken_ = false;
                cloned->started_ = false;
                p.to->Attach(std::move(cloned));
            }
        }
    }
    return copy;
}

void Scene::Destroy(SceneObject& object) {
    assert(&object != root_.get());
    if (object.destroyPending_) return;
    object.destroyPending_ = true;
    pendingDestroy_.push_back(&object);
}

std::vector<SceneObject*> Scene::FindObjectsWithTag(const std::string& tag) const {
    std::vector<SceneObject*> found;
    root_->Visit([&](SceneObject& o) {
        if (o.Tag() == tag && o.ActiveInHierarchy()) found.push_back(&o);
    });
    return found;
}

SceneObject* Scene::FindActive(const std::string& name) const {
    SceneObject* found = nullptr;
    root_->Visit([&](SceneObject& o) {
        if (found == nullptr && o.Name() == name && o.ActiveInHierarchy()) found = &o;
    });
    return found;
}

SceneObject* Scene::Find(const std::string& name) const {
    return root_->FindByName(name);
}

void Scene::Register(SceneComponent& component) {
    components_.push_back(&component);
    if (started_) {
        component.awoken_ = true;
        component.Awake();
        pendingStart_.push_back(&component);
    }
}

void Scene::Start() {
    assert(!started_);
    // Index loops: components may create components while they awake or start.
    for (std::size_t i = 0; i < components_.size(); ++i) {
        SceneComponent* c = components_[i];
        if (!c->awoken_) {
            c->awoken_ = true;
            c->Awake();
        }
    }
    for (std::size_t i = 0; i < components_.size(); ++i) {
        SceneComponent* c = components_[i];
        if (!c->started_) {
            c->started_ = true;
            c->Start();
        }
    }
    started_ = true;
    Touch();
}

void Scene::StartPending() {
    while (!pendingStart_.empty()) {
        auto batch = std::move(pendingStart_);
        pendingStart_.clear();
        for (SceneComponent* c : batch) {
            if (!c->started_ && !c->owner().IsDestroyPending()) {
                c->started_ = true;
                c->Start();
            }
        }
    }
}

void Scene::Frame(double frameTime) {
    deltaTime_ = frameTime;
    time_ += frameTime;
    StartPending();
    for (std::size_t i = 0; i < components_.size(); ++i) {
        SceneComponent* c = components_[i];
        if (c->started_ && c->IsActiveAndEnabled()) c->Update();
    }
    routines_.Step(frameTime);
    ApplyDestroys();
}

void Scene::Unregister(const SceneObject& object) {
    object.Visit([&](const SceneObject& o) {
        for (const auto& component : o.Components()) {
            SceneComponent* c = component.get();
            routines_.StopAllOf(c);
            std::erase(components_, c);
            std::erase(pendingStart_, c);
        }
    });
}

void Scene::ApplyDestroys() {
    while (!pendingDestroy_.empty()) {
        auto batch = std::move(pendingDestroy_);
        pendingDestroy_.clear();
        for (SceneObject* object : batch) {
            // A descendant of an object destroyed earlier in this batch is already gone.
            bool attached = false;
            root_->Visit([&](const SceneObject& o) {
                if (&o == object) attached = true;
            });
            if (!attached) continue;
            Unregister(*object);
            object->Parent()->DetachChild(*object);
            Touch();
        }
    }
}

bool Scene::IsAnimating() const {
    if (routines_.RunningCount() > 0) return true;
    return std::any_of(components_.begin(), components_.end(), [](const SceneComponent* c) {
        return c->IsActiveAndEnabled() && c->IsAnimating();
    });
}

}  // namespace hope
