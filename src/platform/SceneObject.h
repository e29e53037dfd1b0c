#pragma once

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/Geometry.h"
#include "platform/SceneComponent.h"

namespace hope {

class Scene;

// A node of the scene tree: a name, a tag, an active flag, ordered children and a place
// on screen. Its rectangle is relative to its parent's top-left corner; rotation (degrees,
// clockwise) and scale turn and grow it about its centre when drawn. Alpha fades it and
// everything below it.
class SceneObject {
  public:
    SceneObject(Scene* scene, std::string name);
    ~SceneObject();
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }

    bool ActiveSelf() const { return active_; }
    void SetActive(bool active);
    // Kept up to date as objects are shown and hidden, so asking costs nothing.
    bool ActiveInHierarchy() const { return activeInHierarchy_; }

    SceneObject* Parent() const { return parent_; }
    const std::vector<std::unique_ptr<SceneObject>>& Children() const { return children_; }
    // Moves it after its siblings: drawn over them, and over what is made beside it later
    // once moved again.
    void BringToFront();
    SceneObject& AddChild(std::string name);
    // The first child whose own flag is on, or null. Kept at hand: a table of cards where
    // one at a time shows is asked every frame, and walking a big deck each time would
    // make every frame cost more the more cards the game has.
    SceneObject* FirstActiveChild() const;
    Scene* GetScene() const { return scene_; }
    // "Root/Canvas/Panel/Button": names from the top of the tree.
    std::string Path() const;

    // Place.
    const Rect& LocalRect() const { return rect_; }
    void SetRect(Rect rect);
    void SetRect(float x, float y, float w, float h) { SetRect(Rect{x, y, w, h}); }
    // The centre in parent coordinates, keeping the size.
    void SetPosition(Vec2 centre);
    Vec2 Position() const { return rect_.Centre(); }
    Rect WorldRect() const;
    float Rotation() const { return rotation_; }
    void SetRotation(float degrees);
    float Scale() const { return scale_; }
    void SetScale(float scale);
    float Alpha() const { return alpha_; }
    void SetAlpha(float alpha);

    template <typename T, typename... Args>
    T& AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        // Only a kind that has an Update of its own is stepped every frame.
        component->updates_ = !std::is_same_v<decltype(&T::Update), void (SceneComponent::*)()>;
        T& ref = *component;
        Attach(std::move(component));
        return ref;
    }
    template <typename T>
    T* GetComponent() const {
        for (const auto& c : components_) {
            if constexpr (std::is_final_v<T>) {
                // Nothing derives from a final kind: its own type is the only match, and
                // comparing types is much quicker than a cast that fails.
                const SceneComponent& component = *c;
                if (typeid(component) == typeid(T)) return static_cast<T*>(c.get());
            } else if (auto* found = dynamic_cast<T*>(c.get())) {
                return found;
            }
        }
        return nullptr;
    }
    // This object first, then its active descendants in scene order.
    template <typename T>
    T* GetComponentInChildren() const {
        if (T* own = GetComponent<T>()) return own;
        for (const auto& child : children_) {
            if (!child->ActiveSelf()) continue;
            if (T* found = child->GetComponentInChildren<T>()) return found;
        }
        return nullptr;
    }
    const std::vector<std::unique_ptr<SceneComponent>>& Components() const { return components_; }

    // Depth first, this object first, children in order.
    void Visit(const std::function<void(const SceneObject&)>& visit) const;
    void Visit(const std::function<void(SceneObject&)>& visit);
    // The first object below this one (itself included) with that name, active or not.
    SceneObject* FindByName(const std::string& name);

    bool IsDestroyPending() const { return destroyPending_; }

  private:
    friend class Scene;
    void Attach(std::unique_ptr<SceneComponent> component);
    std::unique_ptr<SceneObject> DetachChild(SceneObject& child);
    void Touch() const;
    // Follows a change of the parent's activity down the tree.
    void InheritActivity(bool parentActive);

    Scene* scene_;
    std::string name_;
    std::string tag_;
    bool active_ = true;
    bool activeInHierarchy_ = true;
    bool destroyPending_ = false;
    SceneObject* parent_ = nullptr;
    std::vector<std::unique_ptr<SceneObject>> children_;
    std::size_t activeChildren_ = 0;
    // The answer of FirstActiveChild, when firstActiveKnown_.
    mutable SceneObject* firstActiveChild_ = nullptr;
    mutable bool firstActiveKnown_ = true;
    std::vector<std::unique_ptr<SceneComponent>> components_;
    Rect rect_{0, 0, 0, 0};
    float rotation_ = 0.0f;
    float scale_ = 1.0f;
    float alpha_ = 1.0f;
};

}  // namespace hope
