#include "core/NumberDisplay.h"

#include <cstring>

#include "platform/TextLabel.h"

namespace hope {

void NumberDisplay::Show(TextLabel* label, float value, Format format) {
    if (label == nullptr) return;
    // By bits: 0 and -0 read differently, and a NaN is never equal to itself.
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    if (format_ != format || bits_ != bits) {
        text_ = format(value);
        bits_ = bits;
        format_ = format;
    }
    label->SetText(text_);
}

}  // namespace hope
