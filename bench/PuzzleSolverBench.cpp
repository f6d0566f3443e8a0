// The puzzle solver over every shipped stage: the whole catalog's time, the fields searched per second
// and the slowest stages (the stage test runs the solver on all of them on CI's two cores).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "GameData.h"
#include "bench/Target.h"
#include "core/GameSetup.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/Platform.h"

namespace {

constexpr int kRepeats = 3;

struct Timed {
    std::string name;
    double millis = 0;
    std::size_t fields = 0;
};

}  // namespace

int main() {
    using namespace puzzle_solver;
    engine::Log::SetConsoleEnabled(false);
    if (!std::getenv("ZINTRA_DATA_DIR")) engine::Platform::SetDataDirectory(ZINTRA_CHECKOUT_DATA);
    engine::World world(std::make_unique<engine::ManualClock>());
    if (!GameSetup::Setup(world)) return 1;
    std::string error;
    const auto rules = LoadRules(error);
    const auto stages = rules ? LoadCatalog("catalogs/Puzzles", error) : std::nullopt;
    if (!stages) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    // Each stage's fastest of the repeats.
    std::vector<Timed> best(stages->size());
    for (int r = 0; r < kRepeats; ++r) {
        for (std::size_t i = 0; i < stages->size(); ++i) {
            const auto start = std::chrono::steady_clock::now();
            const Solution solution = Solve(*rules, (*stages)[i].stage);
            const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
            if (r == 0 || ms < best[i].millis) best[i] = {(*stages)[i].stage.name, ms, solution.statesVisited};
        }
    }
    double total = 0;
    std::size_t fields = 0;
    for (const Timed& t : best) {
        total += t.millis;
        fields += t.fields;
    }
    std::printf("puzzle solver: %zu stages in %.1f ms, %zu fields, %.0f fields/s\n", best.size(), total, fields,
                static_cast<double>(fields) / (total / 1000.0));
    std::sort(best.begin(), best.end(), [](const Timed& a, const Timed& b) { return a.millis > b.millis; });
    for (std::size_t i = 0; i < std::min<std::size_t>(5, best.size()); ++i)
        std::printf("  %s: %.2f ms, %zu fields\n", best[i].name.c_str(), best[i].millis, best[i].fields);
    // The stage test solves every stage on CI's two cores within its few seconds.
    bench::Target("puzzle_solver_all_stages", total, "ms", bench::Goal::AtMost, 1500);
    return 0;
}
