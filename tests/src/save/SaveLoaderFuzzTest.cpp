// A short run of the save loader's fuzz target inside the normal suite: every seed, then deterministic mutations of them.
#include <gtest/gtest.h>

#include <chrono>

#include "fuzz/SaveLoaderFuzz.h"

namespace {

TEST(SaveLoaderFuzzTest, SeedsAndTheirMutationsLoadAndSaveWithoutLoss) {
    savefuzz::Harness harness;
    const std::vector<std::string> seeds = savefuzz::Seeds(harness);
    ASSERT_GE(seeds.size(), 15u);
    const auto run = [&](const std::string& input) {
        harness.Run(reinterpret_cast<const std::uint8_t*>(input.data()), input.size(), true);
    };
    for (const std::string& seed : seeds) run(seed);
    std::mt19937 rng(16);
    for (int i = 0; i < 1500; ++i) run(savefuzz::Mutate(seeds[rng() % seeds.size()], rng));
}

}  // namespace
