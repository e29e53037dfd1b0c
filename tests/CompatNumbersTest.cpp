/*
 * Compares the portable float reading and writing with `FloatToCharsFixed` and `FloatFromChars`,
 * which serve as the reference. Writing is checked on chosen and random values, on known texts and
 * on a buffer that is too small. Reading is checked on well-formed, partial and invalid texts,
 * comparing the error code and the stopping point as well as the value. A last test writes random
 * floats and reads them back, which ties both halves together without the reference.
 */
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "platform/CompatNumbers.h"

namespace hope {
namespace {

// The web build reads and writes floats with the portable versions; they must agree with
// the standard library's, which the native build uses. (Built for the web, the reference
// is the portable version itself, and the fixed cases and round trips carry the test.)

std::string Fixed(float value, bool portable) {
    // Fixed notation can be long: the largest float has 39 digits before the point, and the
    // smallest normal one starts with 37 zeros after it. 128 characters hold either.
    char buffer[128];
    const auto [end, ec] = portable ? portable::ToCharsFixed(buffer, buffer + sizeof buffer, value)
                                    : FloatToCharsFixed(buffer, buffer + sizeof buffer, value);
    EXPECT_EQ(ec, std::errc()) << value;
    // The writer adds no closing zero, so the string is built from the range up to `end`.
    return std::string(buffer, end);
}

TEST(CompatNumbers, ShortestFixedTextMatchesTheStandardOne) {
    std::vector<float> values = {0.0f,
                                 -0.0f,
                                 1.0f,
                                 -1.0f,
                                 0.1f,
                                 0.5f,
                                 2.5f,
                                 100.0f,
                                 1234.5f,
                                 1e10f,
                                 123456789.0f,
                                 1e-7f,
                                 3.0e-5f,
                                 16777217.0f,
                                 0.3333333f,
                                 -42.125f,
                                 std::numeric_limits<float>::max(),
                                 std::numeric_limits<float>::min(),
                                 std::numeric_limits<float>::infinity(),
                                 -std::numeric_limits<float>::infinity()};
    // A fixed seed repeats the same values on every run, so a failure can be reproduced.
    std::mt19937 random(7);
    std::uniform_int_distribution<std::uint32_t> bits;
    // Random bit patterns reach every exponent, from tiny to huge, where a plain range of numbers
    // would rarely give small ones. The 20 values above count towards the 3000, so 2980 are
    // random. NaN and infinite patterns are skipped, and infinity is covered by the list.
    while (values.size() < 3000) {
        const std::uint32_t b = bits(random);
        float f = 0;
        // Copying the bytes is the well-defined way to view an integer's bits as a float.
        std::memcpy(&f, &b, sizeof f);
        if (std::isfinite(f)) values.push_back(f);
    }
    for (const float v : values) EXPECT_EQ(Fixed(v, true), Fixed(v, false)) << v;
}

TEST(CompatNumbers, ShortestFixedTextOfKnownValues) {
    // Two cases differ from their source text because a float has 24 significant bits. 16777217 is
    // 2^24 + 1 and rounds to 16777216; near 123456789 floats lie 8 apart, and the closest is
    // 123456792.
    const std::pair<float, const char*> cases[] = {
        {0.1f, "0.1"},          {-0.0f, "-0"},
        {2.5f, "2.5"},          {1e-7f, "0.0000001"},
        {1e10f, "10000000000"}, {123456789.0f, "123456792"},
        {-42.125f, "-42.125"},  {16777217.0f, "16777216"}};
    for (const auto& [value, text] : cases) EXPECT_EQ(Fixed(value, true), text) << value;
}

TEST(CompatNumbers, WritingIntoTooSmallABufferFails) {
    // Three characters cannot hold the five digits of 12345, so the writer must report an error
    // and not cut the number short.
    char buffer[3];
    EXPECT_EQ(portable::ToCharsFixed(buffer, buffer + sizeof buffer, 12345.0f).ec,
              std::errc::value_too_large);
}

TEST(CompatNumbers, ReadingAgreesWithTheStandardOne) {
    // Parsing takes the longest valid start of the text: "12abc" gives 12 after two characters,
    // "1e" stops before the e, "0x1p3" reads just the 0 and "infinit" just inf. A leading plus or
    // space is an error.
    const std::vector<std::string> texts = {
        "0",        "-0",      "1",         "1.5",
        "-2.25",    ".5",      "5.",        "1e3",
        "1E-3",     "2.5e+2",  "12abc",     "1e",
        "1e+",      "3.e2x",   "+1",        " 1",
        "",         "-",       ".",         "e5",
        "0x1p3",    "inf",     "-Infinity", "nan",
        "NaN(12)",  "infinit", "1e50",      "123456789012345678901234567890",
        "0.000001", "-.75e-2"};
    for (const std::string& text : texts) {
        const char* first = text.data();
        const char* last = first + text.size();
        // A marker value that none of the texts contains, so any write on failure shows up.
        float mine = -7.0f;
        float theirs = -7.0f;
        const auto a = portable::FromChars(first, last, mine);
        const auto b = FloatFromChars(first, last, theirs);
        EXPECT_EQ(a.ec, b.ec) << '"' << text << '"';
        EXPECT_EQ(a.ptr - first, b.ptr - first) << '"' << text << '"';
        // NaN never equals itself, so for those texts only the error code and the stopping point
        // are compared.
        if (a.ec == std::errc() && !std::isnan(theirs)) {
            EXPECT_EQ(mine, theirs) << text;
        }
        if (a.ec != std::errc()) {
            EXPECT_EQ(mine, -7.0f) << "changed on failure: " << text;
        }

        // The same texts are read again as double because the ranges differ: 1e50 is too large for
        // a float but fits a double.
        double wide = 0;
        double wideTheirs = 0;
        const auto c = portable::FromChars(first, last, wide);
        const auto d = FloatFromChars(first, last, wideTheirs);
        EXPECT_EQ(c.ec, d.ec) << '"' << text << '"';
        EXPECT_EQ(c.ptr - first, d.ptr - first) << '"' << text << '"';
        if (c.ec == std::errc() && !std::isnan(wideTheirs)) {
            EXPECT_EQ(wide, wideTheirs) << text;
        }
    }
}

TEST(CompatNumbers, ShortestTextReadsBackAsTheSameFloat) {
    std::mt19937 random(11);
    std::uniform_real_distribution<float> any(-1e6f, 1e6f);
    for (int i = 0; i < 2000; ++i) {
        const float v = any(random);
        const std::string text = Fixed(v, true);
        float back = 0;
        const auto r = portable::FromChars(text.data(), text.data() + text.size(), back);
        // Stops at the first text that cannot be read, since comparing its value would mean
        // nothing. The comparison after it is exact, with no tolerance.
        ASSERT_EQ(r.ec, std::errc()) << text;
        EXPECT_EQ(back, v) << text;
    }
}

}  // namespace
}  // namespace hope
