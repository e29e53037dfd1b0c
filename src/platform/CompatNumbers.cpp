/*
 * Converts between floating-point numbers and text, through the standard library where it can and
 * through the portable namespace otherwise. Portable reading has Scan measure the acceptable
 * prefix, then Read passes a copy of just that prefix to strtof or strtod. Portable writing looks
 * for the fewest digits that read back unchanged, lays them out without an exponent and lets Put
 * copy them into the caller's range. Results follow the charconv conventions: a pointer and an
 * error code, with no terminating null written.
 */
#include "platform/CompatNumbers.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>

namespace hope {

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Ignores the case of the text only, so word must be given in lower case. The length is checked
// first, which keeps the loop from reading past last.
bool StartsWithWord(const char* p, const char* last, const char* word) {
    const std::size_t n = std::strlen(word);
    if (static_cast<std::size_t>(last - p) < n) return false;
    for (std::size_t i = 0; i < n; ++i) {
        const char c = p[i];
        const char lower = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
        if (lower != word[i]) return false;
    }
    return true;
}

// The end of the longest prefix that from_chars' general format accepts, or first when
// none. strtod would take more (hexadecimal, a plus sign, leading spaces), so the text
// is cut to this prefix before it reads it.
const char* Scan(const char* first, const char* last) {
    const char* p = first;
    if (p != last && *p == '-') ++p;
    // The longer word is tried first; otherwise "infinity" would match "inf" and leave five
    // letters unread.
    if (StartsWithWord(p, last, "infinity")) return p + 8;
    if (StartsWithWord(p, last, "inf")) return p + 3;
    if (StartsWithWord(p, last, "nan")) {
        const char* q = p + 3;
        if (q != last && *q == '(') {
            const char* r = q + 1;
            while (r != last && (IsDigit(*r) || *r == '_' || (*r >= 'a' && *r <= 'z') ||
                                 (*r >= 'A' && *r <= 'Z'))) {
                ++r;
            }
            // Without the closing bracket only the word itself counts: "nan(ab)" is taken whole,
            // "nan(ab" for three characters.
            if (r != last && *r == ')') return r + 1;
        }
        return q;
    }
    // Counts digits on both sides of the point, so "5." and ".5" pass while "." and "-" are
    // refused.
    int digits = 0;
    while (p != last && IsDigit(*p)) ++p, ++digits;
    if (p != last && *p == '.') {
        ++p;
        while (p != last && IsDigit(*p)) ++p, ++digits;
    }
    if (digits == 0) return first;
    if (p != last && (*p == 'e' || *p == 'E')) {
        // A separate pointer probes the exponent, and p follows only if a digit is found: "1e5" is
        // read whole, "1e+" as 1 with the rest left over.
        const char* q = p + 1;
        if (q != last && (*q == '+' || *q == '-')) ++q;
        if (q != last && IsDigit(*q)) {
            while (q != last && IsDigit(*q)) ++q;
            p = q;
        }
    }
    return p;
}

// The unnamed last parameter only selects the overload, letting the template Read pick strtof or
// strtod by its type.
float StrTo(const char* text, char** end, float) {
    return std::strtof(text, end);
}
double StrTo(const char* text, char** end, double) {
    return std::strtod(text, end);
}

template <typename T>
std::from_chars_result Read(const char* first, const char* last, T& out) {
    const char* end = Scan(first, last);
    if (end == first) return {first, std::errc::invalid_argument};
    // The C functions need a terminating null, which the caller's range need not have.
    const std::string text(first, end);
    char* stop = nullptr;
    // Cleared beforehand because a successful conversion leaves an older errno value in place.
    errno = 0;
    const T value = StrTo(text.c_str(), &stop, T{});
    if (stop != text.c_str() + text.size()) return {first, std::errc::invalid_argument};
    // Out of range still points past the number, but leaves out untouched, as every failure here
    // does.
    if (errno == ERANGE) return {end, std::errc::result_out_of_range};
    out = value;
    return {end, std::errc()};
}

// Copies all of the text or none of it; when it does not fit, the returned pointer is last.
std::to_chars_result Put(char* first, char* last, const std::string& text) {
    if (static_cast<std::size_t>(last - first) < text.size()) {
        return {last, std::errc::value_too_large};
    }
    std::memcpy(first, text.data(), text.size());
    return {first + text.size(), std::errc()};
}

}  // namespace

namespace portable {

std::from_chars_result FromChars(const char* first, const char* last, float& out) {
    return Read(first, last, out);
}

std::from_chars_result FromChars(const char* first, const char* last, double& out) {
    return Read(first, last, out);
}

std::to_chars_result ToCharsFixed(char* first, char* last, float value) {
    if (std::isnan(value)) return Put(first, last, std::signbit(value) ? "-nan" : "nan");
    if (std::isinf(value)) return Put(first, last, value < 0 ? "-inf" : "inf");
    // Taken from the sign bit, since negative zero does not compare below zero yet must come out
    // as "-0".
    std::string sign = std::signbit(value) ? "-" : "";
    if (value == 0.0f) return Put(first, last, sign + "0");
    // The fewest significant digits that read back as the same float; printf rounds
    // correctly, so each precision gives the nearest decimal of that length.
    char buffer[64];
    // A precision of p prints p + 1 significant digits, so the loop tries one to nine, and nine
    // are enough for any float. For 0.1f the first try, "1e-01", already reads back equal.
    for (int precision = 0; precision < 9; ++precision) {
        std::snprintf(buffer, sizeof buffer, "%.*e", precision, static_cast<double>(value));
        if (std::strtof(buffer, nullptr) == value) break;
    }
    std::string mantissa;
    const char* p = buffer;
    if (*p == '-') ++p;
    // Gathers the digits without the point: "1.25e+01" leaves "125", and the exponent after the e
    // is 1.
    for (; *p != 'e'; ++p) {
        if (*p != '.') mantissa += *p;
    }
    const int exponent = std::atoi(p + 1);
    while (mantissa.size() > 1 && mantissa.back() == '0') mantissa.pop_back();

    std::string text = sign;
    if (exponent < 0) {
        // "1.25e-03" has exponent -3, so two zeros go before the digits: "0.00125".
        text += "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + mantissa;
    } else {
        // The count of digits before the point: "125" with exponent 1 has two, giving "12.5".
        const auto whole = static_cast<std::size_t>(exponent) + 1;
        if (mantissa.size() <= whole) {
            // A whole number: padding the digits with zeros gives a text as long as the
            // exact value, and of equally long texts the exact one is taken.
            std::snprintf(buffer, sizeof buffer, "%.0f", static_cast<double>(value));
            // This text already carries its minus sign, so sign is not added. The largest float
            // has 39 digits, which the buffer holds.
            return Put(first, last, buffer);
        } else {
            text += mantissa.substr(0, whole) + "." + mantissa.substr(whole);
        }
    }
    return Put(first, last, text);
}

}  // namespace portable

#if defined(__cpp_lib_to_chars)

std::from_chars_result FloatFromChars(const char* first, const char* last, float& out) {
    return std::from_chars(first, last, out);
}

std::from_chars_result FloatFromChars(const char* first, const char* last, double& out) {
    return std::from_chars(first, last, out);
}

std::to_chars_result FloatToCharsFixed(char* first, char* last, float value) {
    return std::to_chars(first, last, value, std::chars_format::fixed);
}

#else

// The same signatures as in the branch above, so callers need not know which one was built.
std::from_chars_result FloatFromChars(const char* first, const char* last, float& out) {
    return portable::FromChars(first, last, out);
}

std::from_chars_result FloatFromChars(const char* first, const char* last, double& out) {
    return portable::FromChars(first, last, out);
}

std::to_chars_result FloatToCharsFixed(char* first, char* last, float value) {
    return portable::ToCharsFixed(first, last, value);
}

#endif

}  // namespace hope
