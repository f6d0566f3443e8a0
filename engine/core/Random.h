// The one uniform random source of the game: unseeded in play, seedable for tests.
#pragma once

#include <cstdint>

namespace engine {

class Random {
public:
    // min <= r < max; returns min when the range is empty.
    static int Range(int min, int max);
    // min <= r <= max, both ends included.
    static float Range(float min, float max);
    // A float in [0, 1], both ends included.
    static float Value();
    static void Seed(std::uint64_t seed);
    // Seeds from the operating system's entropy, as the game does at start-up.
    static void SeedFromEntropy();
    static std::uint32_t NextUInt();
};

}  // namespace engine
