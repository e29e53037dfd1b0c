/*
 * Keeps one node of the scene tree, which owns its children and components and points back to its
 * parent and scene. Two answers are stored instead of being worked out at each question: whether
 * the object shows, which InheritActivity pushes down the tree, and which child is the first
 * active one, which FirstActiveChild searches for again only after a change made it uncertain.
 * Showing or hiding also tells the scene which components to step, and changes to the picture go
 * through Touch so that the window redraws.
 */
#include "platform/SceneObject.h"

#include <algorithm>
#include <cassert>

#include "platform/Scene.h"

namespace hope {

SceneObject::SceneObject(Scene* scene, std::string name) : scene_(scene), name_(std::move(name)) {}

SceneObject::~SceneObject() = default;

void SceneObject::SetActive(bool active) {
    if (active_ == active) return;
    active_ = active;
    if (parent_ != nullptr) {
        SceneObject& p = *parent_;
        if (active) {
            // Counts children by their own flag, whether or not this parent shows itself.
            ++p.activeChildren_;
            // Shown while no sibling was: it is the first; otherwise it may come before it.
            if (p.firstActiveKnown_ && p.firstActiveChild_ == nullptr) {
                p.firstActiveChild_ = this;
            } else {
                p.firstActiveKnown_ = false;
            }
        } else {
            --p.activeChildren_;
            if (p.activeChildren_ == 0) {
                p.firstActiveChild_ = nullptr;
                p.firstActiveKnown_ = true;
            } else if (p.firstActiveChild_ == this) {
                // The next active sibling is not searched for here; FirstActiveChild does it when
                // asked.
                p.firstActiveKnown_ = false;
            }
        }
    }
    // An object without a parent shows by its own flag alone.
    InheritActivity(parent_ == nullptr || parent_->activeInHierarchy_);
    Touch();
}

void SceneObject::InheritActivity(bool parentActive) {
    const bool now = parentActive && active_;
    // Below an object whose activity stays, nothing changes either.
    if (now == activeInHierarchy_) return;
    // Set before the components are told, so that one asking from OnShown sees the new state.
    activeInHierarchy_ = now;
    if (scene_ != nullptr) {
        for (const auto& component : components_) {
            if (now) {
                scene_->Wake(*component);
            } else {
                scene_->Rest(*component);
            }
        }
    }
    if (now) {
        // An index loop: a component may add one as it comes into view.
        for (std::size_t i = 0; i < components_.size(); ++i) {
            // Components that have not awoken are passed over, so objects shown while a scene is
            // being built call no OnShown.
            if (components_[i]->awoken_) components_[i]->OnShown();
        }
    }
    for (const auto& child : children_) child->InheritActivity(now);
}

SceneObject& SceneObject::AddChild(std::string name) {
    auto child = std::make_unique<SceneObject>(scene_, std::move(name));
    child->parent_ = this;
    // A new child is active itself, so it shows exactly when its parent does.
    child->activeInHierarchy_ = activeInHierarchy_;
    // A parent mostly has a few children: room for them at once spares the list growing
    // through one, two and four, thousands of times in every game scene built.
    if (children_.empty()) children_.reserve(4);
    children_.push_back(std::move(child));
    ++activeChildren_;
    // A known first child stays first, as the new one goes to the end; only an empty place is
    // filled.
    if (firstActiveKnown_ && firstActiveChild_ == nullptr)
        firstActiveChild_ = children_.back().get();
    Touch();
    return *children_.back();
}

void SceneObject::BringToFront() {
    if (parent_ == nullptr) return;
    auto& siblings = parent_->children_;
    const auto it =
        std::find_if(siblings.begin(), siblings.end(),
                     [this](const std::unique_ptr<SceneObject>& c) { return c.get() == this; });
    if (it == siblings.end() || it + 1 == siblings.end()) return;
    // The others keep their order: moving B in A, B, C, D gives A, C, D, B.
    std::rotate(it, it + 1, siblings.end());
    // The order changed: the first shown child may be another now.
    if (parent_->activeChildren_ > 0) parent_->firstActiveKnown_ = false;
    Touch();
}

SceneObject* SceneObject::FirstActiveChild() const {
    // The count alone settles this case, even while the stored pointer is out of date.
    if (activeChildren_ == 0) return nullptr;
    if (!firstActiveKnown_) {
        firstActiveChild_ = nullptr;
        for (const auto& child : children_) {
            if (child->active_) {
                firstActiveChild_ = child.get();
                break;
            }
        }
        firstActiveKnown_ = true;
    }
    return firstActiveChild_;
}

// Hands the subtree to the caller and leaves the scene's lists alone. Scene::ApplyDestroys calls
// Unregister first, because those lists hold plain pointers to the components, then drops the
// result, which frees the subtree.
std::unique_ptr<SceneObject> SceneObject::DetachChild(SceneObject& child) {
    auto it = std::find_if(children_.begin(), children_.end(),
                           [&](const auto& c) { return c.get() == &child; });
    assert(it != children_.end());
    auto owned = std::move(*it);
    children_.erase(it);
    if (owned->active_) --activeChildren_;
    // Marked unknown so that the old pointer is not handed out once the object is gone.
    if (firstActiveChild_ == owned.get()) firstActiveKnown_ = false;
    owned->parent_ = nullptr;
    return owned;
}

std::string SceneObject::Path() const {
    if (parent_ == nullptr) return name_;
    return parent_->Path() + "/" + name_;
}

void SceneObject::SetRect(Rect rect) {
    if (rect_ == rect) return;
    rect_ = rect;
    Touch();
}

void SceneObject::SetPosition(Vec2 centre) {
    // The centre is in the parent's coordinates: a 100 by 40 object centred at (200, 100) gets its
    // corner at (150, 80).
    SetRect({centre.x - rect_.w * 0.5f, centre.y - rect_.h * 0.5f, rect_.w, rect_.h});
}

Rect SceneObject::WorldRect() const {
    Rect world = rect_;
    for (const SceneObject* p = parent_; p != nullptr; p = p->parent_) {
        // Only corners add up: a child at (10, 5) in a parent at (100, 50) lands at (110, 55), its
        // size unchanged.
        world.x += p->rect_.x;
        world.y += p->rect_.y;
    }
    return world;
}

void SceneObject::SetRotation(float degrees) {
    if (rotation_ == degrees) return;
    rotation_ = degrees;
    Touch();
}

void SceneObject::SetScale(float scale) {
    if (scale_ == scale) return;
    scale_ = scale;
    Touch();
}

void SceneObject::SetAlpha(float alpha) {
    if (alpha_ == alpha) return;
    alpha_ = alpha;
    Touch();
}

void SceneObject::Attach(std::unique_ptr<SceneComponent> component) {
    component->owner_ = this;
    SceneComponent& ref = *component;
    // A picture and a button, a text and its label: two is common.
    if (components_.empty()) components_.reserve(2);
    components_.push_back(std::move(component));
    // Comes last: Register reads the owner, and in a started scene it calls Awake at once, which
    // may look for this component on its object.
    if (scene_ != nullptr) scene_->Register(ref);
}

void SceneObject::Visit(const std::function<void(const SceneObject&)>& visit) const {
    visit(*this);
    for (const auto& child : children_) {
        // A unique_ptr gives out a non-const child; the const reference selects the const
        // overload.
        const SceneObject& c = *child;
        c.Visit(visit);
    }
}

void SceneObject::Visit(const std::function<void(SceneObject&)>& visit) {
    visit(*this);
    for (const auto& child : children_) child->Visit(visit);
}

SceneObject* SceneObject::FindByName(const std::string& name) {
    if (name_ == name) return this;
    for (const auto& child : children_) {
        if (SceneObject* found = child->FindByName(name)) return found;
    }
    return nullptr;
}

void SceneObject::Touch() const {
    if (scene_ != nullptr) scene_->Touch();
}

}  // namespace hope
