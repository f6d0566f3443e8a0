// The libFuzzer target of the save loader (scripts/fuzz). With ZINTRA_FUZZ_WRITE_SEEDS=DIR it only writes the seed corpus into DIR.
#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <memory>

#include "fuzz/SaveLoaderFuzz.h"

namespace {
std::unique_ptr<savefuzz::Harness> gHarness;
// One input in this many is also launched (ZINTRA_FUZZ_LAUNCH_EVERY; 1 launches every input).
std::uint32_t gLaunchEvery = 256;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    gHarness = std::make_unique<savefuzz::Harness>();
    if (const char* dir = std::getenv("ZINTRA_FUZZ_WRITE_SEEDS")) {
        std::filesystem::create_directories(dir);
        int n = 0;
        for (const std::string& seed : savefuzz::Seeds(*gHarness))
            std::ofstream(std::string(dir) + "/seed-" + std::to_string(n++), std::ios::binary) << seed;
        gHarness.reset();
        std::exit(0);
    }
    if (const char* every = std::getenv("ZINTRA_FUZZ_LAUNCH_EVERY")) gLaunchEvery = std::max(1, std::atoi(every));
    gHarness->PrepareJudge();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    gHarness->Use();
    // A cheap stable choice of the inputs that are also launched, by content.
    std::uint32_t hash = 2166136261u;
    for (std::size_t i = 0; i < size; ++i) hash = (hash ^ data[i]) * 16777619u;
    gHarness->Run(data, size, hash % gLaunchEvery == 0);
    return 0;
}
