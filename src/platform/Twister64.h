#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace hope {

// The 64-bit Mersenne Twister, number for number the standard's std::mt19937_64 (the same
// seeding, state and tempering, which the standard fixes), with the state's refill written
// without a branch on each word's low bit: that bit is as random as the rest, so a branch
// on it is guessed wrong half the time, and the refill then costs several times what its
// arithmetic does.
class Twister64 {
  public:
    explicit Twister64(std::uint64_t seed = 5489u) { Seed(seed); }

    void Seed(std::uint64_t seed) {
        state_[0] = seed;
        for (std::size_t i = 1; i < kWords; ++i) {
            const std::uint64_t last = state_[i - 1];
            state_[i] = kInit * (last ^ (last >> 62)) + i;
        }
        next_ = kWords;
    }

    std::uint64_t operator()() {
        if (next_ >= kWords) Refill();
        std::uint64_t y = state_[next_++];
        y ^= (y >> 29) & 0x5555555555555555ull;
        y ^= (y << 17) & 0x71d67fffeda60000ull;
        y ^= (y << 37) & 0xfff7eee000000000ull;
        y ^= y >> 43;
        return y;
    }

  private:
    static constexpr std::size_t kWords = 312;
    static constexpr std::size_t kShift = 156;
    static constexpr std::uint64_t kMatrix = 0xb5026f5aa96619e9ull;
    static constexpr std::uint64_t kUpper = ~std::uint64_t(0) << 31;
    static constexpr std::uint64_t kLower = ~kUpper;
    static constexpr std::uint64_t kInit = 6364136223846793005ull;

    static std::uint64_t Twist(std::uint64_t far, std::uint64_t word, std::uint64_t after) {
        const std::uint64_t y = (word & kUpper) | (after & kLower);
        return far ^ (y >> 1) ^ ((std::uint64_t(0) - (y & 1)) & kMatrix);
    }

    void Refill() {
        std::size_t k = 0;
        for (; k < kWords - kShift; ++k)
            state_[k] = Twist(state_[k + kShift], state_[k], state_[k + 1]);
        for (; k < kWords - 1; ++k)
            state_[k] = Twist(state_[k + kShift - kWords], state_[k], state_[k + 1]);
        state_[kWords - 1] = Twist(state_[kShift - 1], state_[kWords - 1], state_[0]);
        next_ = 0;
    }

    std::array<std::uint64_t, kWords> state_{};
    std::size_t next_ = kWords;
};

}  // namespace hope
