#include "platform/ValueSlider.h"

#include <algorithm>
#include <cmath>

namespace hope {

ValueSlider::ValueSlider(float min, float max, float value, bool wholeNumbers)
    : min_(min), max_(max), wholeNumbers_(wholeNumbers) {
    value_ = Clamp(value);
}

float ValueSlider::Clamp(float value) const {
    float v = std::clamp(value, std::min(min_, max_), std::max(min_, max_));
    if (wholeNumbers_) v = std::round(v);
    return v;
}

void ValueSlider::Set(float value, bool notify) {
    const float clamped = Clamp(value);
    if (clamped == value_) return;
    value_ = clamped;
    Touch();
    if (!notify) return;
    // A copy: a listener may add listeners while we call them.
    const auto listeners = listeners_;
    for (const auto& listener : listeners) listener(value_);
}

void ValueSlider::SetValue(float value) {
    Set(value, true);
}
void ValueSlider::SetValueWithoutNotify(float value) {
    Set(value, false);
}

void ValueSlider::SetMaxValue(float max) {
    // A maximum below the minimum (a labour force gone negative) leaves no room at all
    // rather than an inverted range whose handle could hold a negative count.
    if (!(max >= min_)) max = min_;
    if (max == max_) return;
    max_ = max;
    Touch();
    Set(value_, true);
}

void ValueSlider::SetInteractable(bool interactable) {
    if (interactable == interactable_) return;
    interactable_ = interactable;
    Touch();
}

float ValueSlider::NormalizedValue() const {
    if (max_ == min_) return 0.0f;
    return std::clamp((value_ - min_) / (max_ - min_), 0.0f, 1.0f);
}

}  // namespace hope

namespace hope {

void ValueSlider::SetFillColour(Colour colour) {
    if (colour == fill_) return;
    fill_ = colour;
    Touch();
}

}  // namespace hope
