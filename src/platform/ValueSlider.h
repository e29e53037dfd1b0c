#pragma once

#include <functional>
#include <vector>

#include "platform/Colour.h"
#include "platform/SceneComponent.h"

namespace hope {

// A value in a range, shown as a bar with a handle. Setting the value (or narrowing the
// range under it) clamps it and tells the listeners when, and only when, it changed.
// A listener may set the value again; the listeners then hear the new value too.
class ValueSlider final : public CopyableComponent<ValueSlider> {
  public:
    using Listener = std::function<void(float)>;

    ValueSlider() = default;
    ValueSlider(float min, float max, float value, bool wholeNumbers = false);

    float Value() const { return value_; }
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    float MinValue() const { return min_; }
    float MaxValue() const { return max_; }
    void SetMaxValue(float max);
    bool WholeNumbers() const { return wholeNumbers_; }

    // Whether a drag moves it; a display bar is not interactable.
    bool Interactable() const { return interactable_; }
    void SetInteractable(bool interactable);

    void AddListener(Listener listener) { listeners_.push_back(std::move(listener)); }

    // The colour of the filled part of the bar.
    const Colour& FillColour() const { return fill_; }
    void SetFillColour(Colour colour);

    // Where a value sits between min and max, 0..1.
    float NormalizedValue() const;

  private:
    float Clamp(float value) const;
    void Set(float value, bool notify);

    float min_ = 0.0f;
    float max_ = 1.0f;
    float value_ = 0.0f;
    bool wholeNumbers_ = false;
    bool interactable_ = true;
    Colour fill_ = Colour::White();
    std::vector<Listener> listeners_;
};

}  // namespace hope
