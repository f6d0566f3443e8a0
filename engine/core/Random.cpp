#include "engine/core/Random.h"

#include <random>

namespace engine {
namespace {

// The generator's raw output is portable; the mappings below are ours, so a seed
// reproduces the same run on every standard library.
std::mt19937& Generator() {
    static std::mt19937 gen{std::random_device{}()};
    return gen;
}

}  // namespace

std::uint32_t Random::NextUInt() { return Generator()(); }

int Random::Range(int min, int max) {
    if (max <= min) return min;
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    // Rejection keeps the draw exactly uniform for spans that do not divide 2^32.
    const std::uint64_t limit = (std::uint64_t{1} << 32) - ((std::uint64_t{1} << 32) % span);
    std::uint64_t r;
    do {
        r = NextUInt();
    } while (r >= limit);
    return static_cast<int>(min + static_cast<std::int64_t>(r % span));
}

float Random::Value() { return static_cast<float>(static_cast<double>(NextUInt()) / 4294967295.0); }

float Random::Range(float min, float max) { return min + (max - min) * Value(); }

void Random::Seed(std::uint64_t seed) { Generator().seed(static_cast<std::mt19937::result_type>(seed ^ (seed >> 32))); }

void Random::SeedFromEntropy() { Generator().seed(std::random_device{}()); }

}  // namespace engine
