#pragma once

#include <charconv>

namespace hope {

// Floating-point text conversions with std::from_chars / std::to_chars behaviour on both
// standard libraries we build with. libstdc++ has them; the libc++ of the web toolchain
// has them for integers only, so there the portable readers and writer below stand in.

// Reads a float or double as std::from_chars does in its general format: an optional
// minus sign (no plus, no leading spaces), decimal digits with an optional point and
// exponent, or inf, infinity and nan. ptr points past what was read.
std::from_chars_result FloatFromChars(const char* first, const char* last, float& out);
std::from_chars_result FloatFromChars(const char* first, const char* last, double& out);

// Writes the shortest text that reads back as the same float, in fixed notation (never
// with an exponent), as std::to_chars(first, last, value, std::chars_format::fixed) does.
std::to_chars_result FloatToCharsFixed(char* first, char* last, float value);

// The portable versions, always built so the native tests can hold them against the
// standard library.
namespace portable {
std::from_chars_result FromChars(const char* first, const char* last, float& out);
std::from_chars_result FromChars(const char* first, const char* last, double& out);
std::to_chars_result ToCharsFixed(char* first, char* last, float value);
}  // namespace portable

}  // namespace hope
