#include "platform/Scene.h"

#include <algorithm>
#include <cassert>
#include <stdexcept>

namespace hope {

namespace {
std::uint64_t nextSceneSerial = 1;
}

Scene::Scene(std::string name, Services& services)
    : name_(std::move(name)),
      serial_(nextSceneSerial++),
      services_(services),
      root_(std::make_unique<SceneObject>(this, "Root")) {
    root_->SetRect(0, 0, kLogicalWidth, kLogicalHeight);
}

Scene::~Scene() {
    // Routines hold pointers into components: they end first.
    routines_.StopAll();
    components_.clear();
    updating_.clear();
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

namespace {

// Depth first through the active part of the tree only: below a hidden object nothing is
// active in the hierarchy. Stops when visit returns true.
template <typename Visit>
bool VisitActive(SceneObject& object, const Visit& visit) {
    if (!object.ActiveInHierarchy()) return false;
    if (visit(object)) return true;
    for (const auto& child : object.Children()) {
        if (VisitActive(*child, visit)) return true;
    }
    return false;
}

}  // namespace

std::vector<SceneObject*> Scene::FindObjectsWithTag(const std::string& tag) const {
    std::vector<SceneObject*> found;
    VisitActive(*root_, [&](SceneObject& o) {
        if (o.Tag() == tag) found.push_back(&o);
        return false;
    });
    return found;
}

SceneObject* Scene::FindActive(const std::string& name) const {
    SceneObject* found = nullptr;
    VisitActive(*root_, [&](SceneObject& o) {
        if (o.Name() == name) found = &o;
        return found != nullptr;
    });
    return found;
}

SceneObject* Scene::Find(const std::string& name) const {
    return root_->FindByName(name);
}

void Scene::Register(SceneComponent& component) {
    components_.push_back(&component);
    if (component.updates_) {
        component.stepOrder_ = nextStepOrder_++;
        if (component.owner_->ActiveInHierarchy()) {
            updating_.push_back({&component, component.owner_, component.stepOrder_});
        } else {
            component.resting_ = true;
        }
    }
    if (started_) {
        component.awoken_ = true;
        component.Awake();
        pendingStart_.push_back(&component);
    }
}

void Scene::CheckWiring() const {
    std::vector<std::string> unmade;
    for (const SceneComponent* c : components_) {
        try {
            c->CheckWiring();
        } catch (const std::logic_error& e) {
            // Every card carries the same components: one builder's slip is said once.
            if (std::find(unmade.begin(), unmade.end(), e.what()) == unmade.end())
                unmade.emplace_back(e.what());
        }
    }
    if (unmade.empty()) return;
    std::string all;
    for (const std::string& why : unmade) all += (all.empty() ? "" : "; ") + why;
    throw std::logic_error("scene \"" + name_ + "\": " + all);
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
    // Index loop: an Update may add components, which step from the next frame on, and may
    // show or hide objects, whose components join or leave the steps (Rest and Wake keep
    // the index on the component that comes next).
    for (nextStep_ = 0; nextStep_ < updating_.size();) {
        const Stepping s = updating_[nextStep_++];
        if (!s.owner->ActiveInHierarchy()) continue;
        if (s.component->started_ && s.component->enabled_) s.component->Update();
    }
    nextStep_ = 0;
    routines_.Step(frameTime);
    ApplyDestroys();
}

void Scene::DropStep(std::size_t at) {
    updating_.erase(updating_.begin() + static_cast<std::ptrdiff_t>(at));
    if (at < nextStep_) --nextStep_;
}

void Scene::Rest(SceneComponent& component) {
    if (!component.updates_ || component.resting_) return;
    component.resting_ = true;
    const auto it =
        std::lower_bound(updating_.begin(), updating_.end(), component.stepOrder_,
                         [](const Stepping& s, std::uint64_t order) { return s.order < order; });
    if (it != updating_.end() && it->component == &component)
        DropStep(static_cast<std::size_t>(it - updating_.begin()));
}

void Scene::Wake(SceneComponent& component) {
    if (!component.updates_ || !component.resting_) return;
    component.resting_ = false;
    const auto it =
        std::lower_bound(updating_.begin(), updating_.end(), component.stepOrder_,
                         [](const Stepping& s, std::uint64_t order) { return s.order < order; });
    const auto at = static_cast<std::size_t>(it - updating_.begin());
    updating_.insert(it, {&component, component.owner_, component.stepOrder_});
    // One the frame has passed already waits for the next frame, as it always has.
    if (at < nextStep_) ++nextStep_;
}

void Scene::Unregister(const SceneObject& object) {
    std::vector<const SceneComponent*> leaving;
    object.Visit([&](const SceneObject& o) {
        for (const auto& component : o.Components()) {
            routines_.StopAllOf(component.get());
            leaving.push_back(component.get());
        }
    });
    // What goes is mostly what was spawned last: look from the end.
    const auto drop = [](std::vector<SceneComponent*>& list, const SceneComponent* c) {
        const auto it = std::find(list.rbegin(), list.rend(), c);
        if (it != list.rend()) list.erase(std::next(it).base());
    };
    for (const SceneComponent* c : leaving) {
        drop(components_, c);
        const auto it = std::find_if(updating_.rbegin(), updating_.rend(),
                                     [c](const Stepping& s) { return s.component == c; });
        if (it != updating_.rend())
            DropStep(static_cast<std::size_t>(std::next(it).base() - updating_.begin()));
        drop(pendingStart_, c);
    }
}

void Scene::ApplyDestroys() {
    while (!pendingDestroy_.empty()) {
        auto batch = std::move(pendingDestroy_);
        pendingDestroy_.clear();
        // An object whose ancestor goes in the same batch goes with it; sorted out before
        // anything is detached, while every object of the batch still lives.
        std::vector<SceneObject*> tops;
        for (SceneObject* object : batch) {
            bool underAnother = false;
            for (const SceneObject* p = object->Parent(); p != nullptr; p = p->Parent()) {
                if (p->destroyPending_) underAnother = true;
            }
            if (!underAnother) tops.push_back(object);
        }
        for (SceneObject* object : tops) {
            Unregister(*object);
            object->Parent()->DetachChild(*object);
            Touch();
        }
    }
}

void Scene::KeepFramesUntil(double time) {
    framesUntil_ = std::max(framesUntil_, time);
}

double Scene::SecondsOfFramesKept() const {
    // Summed frame times fall a hair short of the time asked for: that hair is no wait.
    constexpr double kHair = 1e-6;
    const double left = framesUntil_ - time_;
    return left > kHair ? left : 0.0;
}

bool Scene::IsAnimating() const {
    if (routines_.RunningCount() > 0 || SecondsOfFramesKept() > 0.0) return true;
    // Whatever animates by itself steps itself every frame: it is among those that update.
    return std::any_of(updating_.begin(), updating_.end(), [](const Stepping& s) {
        return s.component->IsActiveAndEnabled() && s.component->IsAnimating();
    });
}

void Scene::SetTextScale(float scale) {
    if (scale == textScale_) return;
    textScale_ = scale;
    Touch();
}

void Scene::SetReducedMotion(bool reduced) {
    if (reduced == reducedMotion_) return;
    reducedMotion_ = reduced;
    Touch();
}

}  // namespace hope
