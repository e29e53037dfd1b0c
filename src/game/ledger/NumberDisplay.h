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
    // Sets the label (if any) to the whole number in decimal digits.
    void Show(TextLabel* label, std::int32_t value);

  private:
    // Whether text_ is already what this value would read, by bits: 0 and -0 read
    // differently, and a NaN is never equal to itself.
    bool Holds(std::uint32_t bits, Format format, bool whole) const;
    void Put(TextLabel& label, bool textChanged);

    bool valid_ = false;
    bool whole_ = false;
    std::uint32_t bits_ = 0;
    Format format_ = nullptr;
    std::string text_;
    // The label last written and its revision just after: while both stand, it shows text_.
    const TextLabel* label_ = nullptr;
    std::uint64_t revision_ = 0;
};

}  // namespace hope
