// A fixed Arcade replay for exact cost tracking: under callgrind only its 600 replayed frames are counted,
// so two versions of the game compare by instruction count without timing noise.
//   bench_replay [TAPE]          replays the tape (default: the checked-in bench/data/arcade_600.tape)
//   bench_replay --record TAPE   plays with the built-in player and writes a new tape
#include <stdlib.h>
#include <valgrind/callgrind.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "core/GameSetup.h"
#include "engine/app/HeadlessDriver.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/input/InputTape.h"
#include "engine/platform/Platform.h"
#include "game/AutoPlayer.h"

namespace {

constexpr std::uint64_t kSeed = 20240611;
// Loading and the opening run uncounted; the counted frames follow them.
constexpr int kWarmupFrames = 120;
constexpr int kCountedFrames = 600;

std::string UserDirectory() {
    const std::filesystem::path ram = "/dev/shm";
    const std::filesystem::path base = std::filesystem::is_directory(ram) ? ram : std::filesystem::temp_directory_path();
    std::string dir = (base / "zintra-replay-XXXXXX").string();
    return ::mkdtemp(dir.data()) ? dir : std::string();
}

}  // namespace

int main(int argc, char** argv) {
    engine::Log::SetConsoleEnabled(false);
    if (!std::getenv("ZINTRA_DATA_DIR")) engine::Platform::SetDataDirectory(ZINTRA_CHECKOUT_DATA);
    const bool record = argc > 1 && std::strcmp(argv[1], "--record") == 0;
    if (record && argc < 3) {
        std::fprintf(stderr, "usage: bench_replay [TAPE] | --record TAPE\n");
        return 2;
    }
    const std::string tape = record ? argv[2] : argc > 1 ? argv[1] : ZINTRA_CHECKOUT_BENCH "/data/arcade_600.tape";
    const std::string dir = UserDirectory();
    if (dir.empty()) {
        std::perror("mkdtemp");
        return 1;
    }
    std::string error;
    if (!(record ? engine::InputTape::Record(tape, error) : engine::InputTape::Replay(tape, error))) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    engine::Random::Seed(kSeed);
    engine::Platform::SetPersistentDataPath(dir);
    int status = 0;
    {
        engine::HeadlessDriver driver;
        if (!GameSetup::Setup(driver.GetWorld()) || !driver.GetWorld().LoadSceneNow("Game")) {
            std::fprintf(stderr, "the game did not start\n");
            status = 1;
        } else {
            if (record) AutoPlayer::Create();
            driver.Step(kWarmupFrames);
            const auto start = std::chrono::steady_clock::now();
            CALLGRIND_ZERO_STATS;
            CALLGRIND_TOGGLE_COLLECT;
            driver.Step(kCountedFrames);
            CALLGRIND_TOGGLE_COLLECT;
            const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
            std::printf("replay %s: %d frames counted after %d, %.2f ms of wall time\n", tape.c_str(), kCountedFrames,
                        kWarmupFrames, ms);
        }
    }
    engine::InputTape::Close();
    std::filesystem::remove_all(dir);
    return status;
}
