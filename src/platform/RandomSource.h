#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/Twister64.h"

namespace hope {

// Draws of 64 bits at or over this are thrown away when a number is drawn from a span of
// that many values, so that every value is equally likely; 0: none is.
constexpr std::uint64_t RejectionLimit(std::uint64_t span) {
    return std::uint64_t(0) - (std::uint64_t(0) - span) % span;
}

// Seedable random numbers. The integer range is drawn without the standard library's
// distributions so a seed gives the same game on every compiler.
class RandomSource {
  public:
    explicit RandomSource(std::uint64_t seed = 5489u) : engine_(seed) {}

    void Seed(std::uint64_t seed) { engine_.Seed(seed); }

    // An integer in [min, maxExclusive); min when the range is empty.
    int Range(int min, int maxExclusive);
    // A float in [min, max].
    float Range(float min, float max);
    // Draws as Range(min, maxExclusive) draws, and forgets the value: the same numbers
    // leave the sequence, for whatever draws them without looking at them.
    void Drop(int min, int maxExclusive) {
        if (maxExclusive <= min) return;
        const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - min);
        const std::uint64_t limit = span <= kShortSpans ? kShortLimits[span] : RejectionLimit(span);
        std::uint64_t draw = engine_();
        while (limit != 0 && draw >= limit) draw = engine_();
    }

    // Drops one draw per limit (each RejectionLimit of its span), in order.
    void DropEach(const std::uint64_t* limits, std::size_t count) {
        for (std::size_t i = 0; i < count; ++i) {
            const std::uint64_t limit = limits[i];
            std::uint64_t draw = engine_();
            while (limit != 0 && draw >= limit) draw = engine_();
        }
    }

  private:
    // The lists the game draws from most (a person's looks, the weather's places, a pair
    // of tunes) are short: their limits are worked out once.
    static constexpr std::uint64_t kShortSpans = 8;
    static constexpr std::uint64_t kShortLimits[kShortSpans + 1] = {0,
                                                                    RejectionLimit(1),
                                                                    RejectionLimit(2),
                                                                    RejectionLimit(3),
                                                                    RejectionLimit(4),
                                                                    RejectionLimit(5),
                                                                    RejectionLimit(6),
                                                                    RejectionLimit(7),
                                                                    RejectionLimit(8)};

    Twister64 engine_;
};

}  // namespace hope
