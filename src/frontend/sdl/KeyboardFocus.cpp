#include "frontend/sdl/KeyboardFocus.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "frontend/sdl/PointerInput.h"
#include "platform/CardSwipe.h"
#include "platform/PushButton.h"
#include "platform/Scene.h"
#include "platform/ValueSlider.h"

namespace hope {

namespace {

using Controls = std::vector<PointerInput::Control>;

// Reading order: rows from the top, each from the left. A control belongs to the row of
// the one above it when their centres are within half the shorter one's height, so
// buttons side by side on one line count as one row even when drawn a little apart.
Controls InReadingOrder(Controls controls) {
    std::stable_sort(controls.begin(), controls.end(), [](const auto& a, const auto& b) {
        return a.bounds.Centre().y < b.bounds.Centre().y;
    });
    auto rowStart = controls.begin();
    for (auto it = controls.begin(); it != controls.end(); ++it) {
        const auto& first = *rowStart;
        const float tolerance = std::min(first.bounds.h, it->bounds.h) * 0.5f;
        if (std::fabs(it->bounds.Centre().y - first.bounds.Centre().y) > tolerance) {
            std::stable_sort(rowStart, it, [](const auto& a, const auto& b) {
                return a.bounds.Centre().x < b.bounds.Centre().x;
            });
            rowStart = it;
        }
    }
    std::stable_sort(rowStart, controls.end(), [](const auto& a, const auto& b) {
        return a.bounds.Centre().x < b.bounds.Centre().x;
    });
    return controls;
}

int IndexOf(const Controls& controls, const SceneObject* object) {
    for (std::size_t i = 0; i < controls.size(); ++i) {
        if (controls[i].object == object) return static_cast<int>(i);
    }
    return -1;
}

// The nearest control that way from the one at `from`: how far it lies that way, and
// twice as much how far it lies off that line, so the one straight ahead wins over one
// nearer but off to the side.
int Nearest(const Controls& controls, int from, float dirX, float dirY) {
    const Vec2 at = controls[from].bounds.Centre();
    int best = -1;
    float bestScore = 0.0f;
    for (std::size_t i = 0; i < controls.size(); ++i) {
        if (static_cast<int>(i) == from) continue;
        const Vec2 c = controls[i].bounds.Centre();
        const float dx = c.x - at.x;
        const float dy = c.y - at.y;
        const float ahead = dx * dirX + dy * dirY;
        if (ahead < 1.0f) continue;
        const float aside = std::fabs(dx * dirY - dy * dirX);
        const float score = ahead + 2.0f * aside;
        if (best < 0 || score < bestScore) {
            best = static_cast<int>(i);
            bestScore = score;
        }
    }
    return best;
}

bool Within(const SceneObject* object, const SceneObject& ancestor) {
    for (; object != nullptr; object = object->Parent()) {
        if (object == &ancestor) return true;
    }
    return false;
}

// The option of a card in view that a swipe that way would choose, when it can be reached,
// and the card.
SceneObject* CardOption(Scene& scene, const Controls& controls, bool right, SceneObject*& card) {
    SceneObject* found = nullptr;
    scene.Root().Visit([&](SceneObject& object) {
        if (found != nullptr) return;
        for (const auto& component : object.Components()) {
            const auto* swipe = dynamic_cast<const CardSwipe*>(component.get());
            if (swipe == nullptr || !swipe->IsActiveAndEnabled()) continue;
            const PushButton* option = right ? swipe->right.option : swipe->left.option;
            for (const auto& c : controls) {
                if (option != nullptr && c.button == option) {
                    found = c.object;
                    card = &object;
                }
            }
        }
    });
    return found;
}

SceneObject* Named(const Controls& controls, const std::string& name) {
    for (const auto& c : controls) {
        if (c.button != nullptr && c.object->Name() == name) return c.object;
    }
    return nullptr;
}

bool Press(Scene& scene, SceneObject* object) {
    if (object == nullptr) return false;
    std::string why;
    return PointerInput::Tap(scene, *object, why);
}

}  // namespace

void KeyboardFocus::Settle(Scene& scene, const Controls& ordered) {
    // Another scene, even one made at the address of the last: nothing of the old one stays.
    if (scene.Serial() != scene_) {
        scene_ = scene.Serial();
        object_ = nullptr;
        covered_ = nullptr;
    }
    if (IndexOf(ordered, object_) >= 0) return;
    if (IndexOf(ordered, covered_) >= 0) {
        Take(covered_);
        covered_ = nullptr;
        return;
    }
    // Still in view but out of reach, the control is under something that came over it:
    // the focus goes to what is on top, and comes back when it goes.
    bool inView = false;
    if (object_ != nullptr) {
        scene.Root().Visit([&](SceneObject& o) {
            if (&o == object_ && o.ActiveInHierarchy()) inView = true;
        });
    }
    if (shown_ && inView && !ordered.empty()) {
        if (covered_ == nullptr) covered_ = object_;
        Take(ordered.front().object);
        return;
    }
    // Gone: its like in the same place takes over (the next card's option for the one
    // answered), else the ring goes until the next key.
    for (const auto& c : ordered) {
        if (object_ != nullptr && c.object->Name() == name_) {
            Take(c.object);
            return;
        }
    }
    if (object_ != nullptr && covered_ == nullptr) shown_ = false;
    if (covered_ != nullptr && shown_ && !ordered.empty()) {
        Take(ordered.front().object);
        return;
    }
    object_ = nullptr;
}

void KeyboardFocus::Take(SceneObject* object) {
    object_ = object;
    name_ = object != nullptr ? object->Name() : std::string();
}

bool KeyboardFocus::Handle(Scene& scene, FocusKey key) {
    const Controls controls = InReadingOrder(PointerInput::Reachable(scene));
    Settle(scene, controls);
    const int at = shown_ ? IndexOf(controls, object_) : -1;

    if (key == FocusKey::FirstOption || key == FocusKey::SecondOption) {
        return Press(scene, Named(controls, key == FocusKey::FirstOption ? "Option1" : "Option2"));
    }
    if (controls.empty()) return false;
    if ((key == FocusKey::Left || key == FocusKey::Right) && at >= 0 &&
        controls[at].slider != nullptr) {
        ValueSlider& slider = *controls[at].slider;
        const float range = slider.MaxValue() - slider.MinValue();
        const float step = slider.WholeNumbers() ? 1.0f : range / 10.0f;
        slider.SetValue(slider.Value() + (key == FocusKey::Right ? step : -step));
        return true;
    }
    if (key == FocusKey::Left || key == FocusKey::Right) {
        // On the card, or with no ring anywhere yet, the arrows answer it; from a control
        // off the card they move the ring, as everywhere else.
        SceneObject* card = nullptr;
        SceneObject* option = CardOption(scene, controls, key == FocusKey::Right, card);
        if (option != nullptr && (at < 0 || Within(controls[at].object, *card))) {
            shown_ = true;
            Take(option);
            Press(scene, option);
            return true;
        }
    }
    if (key == FocusKey::Press) {
        if (at >= 0 && controls[at].button != nullptr) return Press(scene, controls[at].object);
        if (at >= 0) return false;
    }

    // Moving: the first key only shows where the focus is (where it was left, else the
    // first control, or the last when going back).
    const bool backwards =
        key == FocusKey::Previous || key == FocusKey::Up || key == FocusKey::Left;
    int next = at;
    if (at < 0) {
        const int kept = IndexOf(controls, object_);
        next = kept >= 0 ? kept : backwards ? static_cast<int>(controls.size()) - 1 : 0;
    } else if (key == FocusKey::Next || key == FocusKey::Previous) {
        const int n = static_cast<int>(controls.size());
        next = (at + (backwards ? n - 1 : 1)) % n;
    } else {
        const float dx = key == FocusKey::Left ? -1.0f : key == FocusKey::Right ? 1.0f : 0.0f;
        const float dy = key == FocusKey::Up ? -1.0f : key == FocusKey::Down ? 1.0f : 0.0f;
        const int found = Nearest(controls, at, dx, dy);
        if (found < 0) return false;
        next = found;
    }
    shown_ = true;
    Take(controls[next].object);
    return true;
}

bool KeyboardFocus::Ring(Scene& scene, Rect& bounds) {
    if (!shown_) return false;
    const Controls controls = InReadingOrder(PointerInput::Reachable(scene));
    Settle(scene, controls);
    for (const auto& c : controls) {
        if (c.object == object_) {
            bounds = c.bounds;
            return true;
        }
    }
    return false;
}

std::string KeyboardFocus::Focused(Scene& scene) {
    Rect unused;
    return Ring(scene, unused) ? object_->Name() : std::string();
}

}  // namespace hope
