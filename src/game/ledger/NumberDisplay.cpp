/*
 * Keeps the last formatted number and the last label written, so that a repeated value costs
 * neither formatting nor a write. Show renews the text when needed, and Put decides whether the
 * label must be set.
 */
#include "game/ledger/NumberDisplay.h"

#include <cstring>

#include "platform/TextLabel.h"

namespace hope {

bool NumberDisplay::Holds(std::uint32_t bits, Format format, bool whole) const {
    return valid_ && bits_ == bits && format_ == format && whole_ == whole;
}

void NumberDisplay::Show(TextLabel* label, float value, Format format) {
    if (label == nullptr) return;
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    const bool changed = !Holds(bits, format, false);
    if (changed) {
        text_ = format(value);
        valid_ = true;
        whole_ = false;
        bits_ = bits;
        format_ = format;
    }
    Put(*label, changed);
}

void NumberDisplay::Show(TextLabel* label, std::int32_t value) {
    if (label == nullptr) return;
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    // The whole flag keeps the overloads apart: the integer 1065353216 has the same bits as 1.0f.
    const bool changed = !Holds(bits, nullptr, true);
    if (changed) {
        text_ = std::to_string(value);
        valid_ = true;
        whole_ = true;
        bits_ = bits;
        format_ = nullptr;
    }
    Put(*label, changed);
}

void NumberDisplay::Put(TextLabel& label, bool textChanged) {
    if (!textChanged && label_ == &label && revision_ == label.TextRevision()) return;
    label.SetText(text_);
    label_ = &label;
    // Read after SetText, so that a later change of revision means someone else wrote the label.
    revision_ = label.TextRevision();
}

}  // namespace hope
