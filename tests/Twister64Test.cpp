#include <gtest/gtest.h>

#include <cstdint>
#include <random>

#include "platform/RandomSource.h"
#include "platform/Twister64.h"

namespace hope {
namespace {

// The game's random numbers are the standard's 64-bit Mersenne Twister's, number for number:
// saved games' seeds, the golden outputs and every seeded test rely on that sequence.
TEST(Twister64Test, DrawsTheStandardsSequenceForAnySeedAndAfterReseeding) {
    for (const std::uint64_t seed : {std::uint64_t{0}, std::uint64_t{1}, std::uint64_t{5489},
                                     std::uint64_t{0xffffffffffffffffull}}) {
        Twister64 ours(seed);
        std::mt19937_64 standard(seed);
        // Well past several refills of the state.
        for (int i = 0; i < 5000; ++i)
            ASSERT_EQ(ours(), standard()) << "seed " << seed << " #" << i;
    }
    Twister64 ours(7);
    for (int i = 0; i < 400; ++i) ours();
    ours.Seed(42);
    std::mt19937_64 standard(42);
    for (int i = 0; i < 1000; ++i) ASSERT_EQ(ours(), standard()) << "#" << i;
}

// Drop draws what Range draws: a stream with some values dropped goes on as the one that
// drew them all.
TEST(Twister64Test, ADroppedDrawLeavesTheSequenceAsARangeDoes) {
    RandomSource drawn(3), dropped(3);
    const int spans[] = {1, 2, 3, 5, 6, 7, 8, 9, 175, 1000000};
    for (int round = 0; round < 200; ++round) {
        for (const int span : spans) {
            drawn.Range(0, span);
            dropped.Drop(0, span);
        }
        drawn.Range(4, 4);
        dropped.Drop(4, 4);
        ASSERT_EQ(drawn.Range(0, 1000000), dropped.Range(0, 1000000)) << "round " << round;
    }
}

}  // namespace
}  // namespace hope
