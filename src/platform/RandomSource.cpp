#include "platform/RandomSource.h"

namespace hope {

int RandomSource::Range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    const std::uint64_t span =
        static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - min);
    // Rejection keeps every value equally likely: draws from the incomplete top stretch
    // of the 64-bit range are thrown away.
    const std::uint64_t limit = std::uint64_t(0) - (std::uint64_t(0) - span) % span;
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
