/*
 * Checks that the run's random series depends on nothing but its seed or a restored state. All
 * tests draw from one shared generator, so those that compare series seed it first and then read
 * it through Draws, which advances it.
 */
#include "kit/core/random.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

std::vector<int> Draws(int count) {
    std::vector<int> draws;
    for (int i = 0; i < count; ++i) draws.push_back(GetRand(1000000));
    return draws;
}

// Whatever the cosmetic side draws between them, the run's draws stay the same series.
TEST(RandomTest, CosmeticDrawsNeverMoveTheRunGenerator) {
    SRand(42);
    const std::vector<int> alone = Draws(50);
    SRand(42);
    std::vector<int> interleaved;
    for (int i = 0; i < 50; ++i) {
        // Puts 0 to 6 cosmetic draws before each run draw, so the mix keeps changing.
        for (int j = 0; j < i % 7; ++j) GetCosmeticRand(100), CosmeticRandomRange(-1.0, 1.0);
        interleaved.push_back(GetRand(1000000));
    }
    EXPECT_EQ(alone, interleaved);
}

TEST(RandomTest, SavedStateReplaysTheSameSeries) {
    SRand(7);
    Draws(123);
    const std::vector<std::uint32_t> state = SaveRandState();
    const std::vector<int> first = Draws(40);
    // Moves the generator well past the saved point; only a real restore can repeat the first 40
    // draws.
    Draws(1000);
    ASSERT_TRUE(RestoreRandState(state));
    EXPECT_EQ(first, Draws(40));
}

TEST(RandomTest, MalformedStatesAreRefusedAndChangeNothing) {
    SRand(9);
    const std::vector<std::uint32_t> state = SaveRandState();
    std::vector<std::uint32_t> badPosition = state;
    // Keeps the right length, so the bad last word alone must cause the refusal.
    badPosition.back() = 100000;
    const std::vector<std::vector<std::uint32_t>> cases = {
        {}, {1, 2, 3}, std::vector<std::uint32_t>(state.size() + 1, 5), badPosition};
    for (const auto& bad : cases) {
        EXPECT_FALSE(RestoreRandState(bad));
        EXPECT_EQ(SaveRandState(), state);
    }
}

TEST(RandomTest, CosmeticRangeStaysInsideItsBounds) {
    for (int i = 0; i < 1000; ++i) {
        // The bounds are passed larger first on purpose.
        const double value = CosmeticRandomRange(3.0, -2.0);
        EXPECT_GE(value, -2.0);
        EXPECT_LE(value, 3.0);
    }
}

}  // namespace
