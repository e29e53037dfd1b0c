#include "platform/RandomSource.h"

namespace hope {

namespace {

// The remainder by each of the short spans is a multiplication rather than a division. The
// numbers drawn and the values they give are those of the general way below.
std::uint64_t ShortRemainder(std::uint64_t draw, std::uint64_t span) {
    switch (span) {
        case 1:
            return 0;
        case 2:
            return draw % 2;
        case 3:
            return draw % 3;
        case 4:
            return draw % 4;
        case 5:
            return draw % 5;
        case 6:
            return draw % 6;
        case 7:
            return draw % 7;
        default:
            return draw % 8;
    }
}

}  // namespace

int RandomSource::Range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    const std::uint64_t span =
        static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - min);
    if (span <= kShortSpans) {
        const std::uint64_t limit = kShortLimits[span];
        std::uint64_t draw = engine_();
        while (limit != 0 && draw >= limit) draw = engine_();
        return static_cast<int>(static_cast<std::int64_t>(min) +
                                static_cast<std::int64_t>(ShortRemainder(draw, span)));
    }
    // Rejection keeps every value equally likely: draws from the incomplete top stretch
    // of the 64-bit range are thrown away.
    const std::uint64_t limit = RejectionLimit(span);
    std::uint64_t draw = engine_();
    while (limit != 0 && draw >= limit) draw = engine_();
    return static_cast<int>(static_cast<std::int64_t>(min) +
                            static_cast<std::int64_t>(draw % span));
}

float RandomSource::Range(float min, float max) {
    const double unit = static_cast<double>(engine_() >> 11) * (1.0 / 9007199254740991.0);
    return static_cast<float>(min + (max - min) * unit);
}

}  // namespace hope
