#pragma once

#include <cstdint>
#include <random>

namespace hope {

// Seedable random numbers. The integer range is drawn without the standard library's
// distributions so a seed gives the same game on every compiler.
class RandomSource {
  public:
    explicit RandomSource(std::uint64_t seed = 5489u) : engine_(seed) {}

    void Seed(std::uint64_t seed) { engine_.seed(seed); }

    // An integer in [min, maxExclusive); min when the range is empty.
    int Range(int min, int maxExclusive);
    // A float in [min, max].
    float Range(float min, float max);

  private:
    std::mt19937_64 engine_;
};

}  // namespace hope
