#pragma once

#include <cstdint>
#include <string>

namespace hope {

class TextLabel;

// The text of one number on a display, written out again only when the number changes:
// a refresh rewrites every display many times a day, nearly always with the number it
// already shows, and writing a float out costs more than the rest of the refresh.
class NumberDisplay {
  public:
    using Format = std::string (*)(float);

    // Sets the label (if any) to format(value).
    void Show(TextLabel* label, float value, Format format);

  private:
    std::uint32_t bits_ = 0;
    Format format_ = nullptr;
    std::string text_;
};

}  // namespace hope
