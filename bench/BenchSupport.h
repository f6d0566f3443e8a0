// What several benchmarks share: a scratch player folder (on a RAM disk where there is one) and
// per-phase frame timing with its p50, p99 and maximum.
#pragma once

#include <stdlib.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/app/Frame.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"

namespace bench {

// A fresh folder named `stem` plus a unique suffix, on /dev/shm when there is one (so a save's
// flush time under load does not hide the game's own cost); empty when none could be made.
inline std::string ScratchFolder(const char* stem) {
    const std::filesystem::path ram = "/dev/shm";
    const std::filesystem::path base = std::filesystem::is_directory(ram) ? ram : std::filesystem::temp_directory_path();
    std::string dir = (base / (std::string(stem) + "-XXXXXX")).string();
    return ::mkdtemp(dir.data()) ? dir : std::string();
}

// What a game benchmark does first: the console log off, the checkout's data `checkoutData`
// (unless ZINTRA_DATA_DIR names other data, wherever the benchmark runs from) and a scratch player
// folder as ScratchFolder makes it; empty, and said on stderr, when none could be made.
inline std::string Prepare(const char* stem, const char* checkoutData) {
    engine::Log::SetConsoleEnabled(false);
    if (!std::getenv("ZINTRA_DATA_DIR")) engine::Platform::SetDataDirectory(checkoutData);
    std::string dir = ScratchFolder(stem);
    if (dir.empty()) std::perror("mkdtemp");
    return dir;
}

// Times every phase of every frame it is told about.
class PhaseTimes final : public engine::FrameProbe {
public:
    using Clock = std::chrono::steady_clock;

    explicit PhaseTimes(std::size_t frames) {
        for (auto& p : phases_) p.reserve(frames);
        simulation_.reserve(frames);
        whole_.reserve(frames);
    }
    void FrameBegan() override { last_ = start_ = Clock::now(); }
    void PhaseEnded(engine::FramePhase phase) override {
        const auto now = Clock::now();
        const double us = std::chrono::duration<double, std::micro>(now - last_).count();
        phases_[static_cast<std::size_t>(phase)].push_back(us);
        if (phase != engine::FramePhase::Drawing) simulationUs_ += us;
        last_ = now;
        if (phase == engine::FramePhase::EndOfFrame) {
            whole_.push_back(std::chrono::duration<double, std::micro>(now - start_).count());
            simulation_.push_back(simulationUs_);
            simulationUs_ = 0;
        }
    }
    const std::vector<double>& Phase(int i) const { return phases_[static_cast<std::size_t>(i)]; }
    const std::vector<double>& Simulation() const { return simulation_; }
    const std::vector<double>& Whole() const { return whole_; }

private:
    std::array<std::vector<double>, engine::kFramePhaseCount> phases_;
    std::vector<double> simulation_, whole_;
    Clock::time_point start_, last_;
    double simulationUs_ = 0;
};

struct Stats {
    double p50 = 0, p99 = 0, max = 0;
};

inline Stats Of(std::vector<double> values) {
    if (values.empty()) return {};
    std::sort(values.begin(), values.end());
    const auto at = [&](double p) { return values[static_cast<std::size_t>(p * static_cast<double>(values.size() - 1))]; };
    return {at(0.5), at(0.99), values.back()};
}

// One "phase CASE PHASE p50 p99 max" line, in microseconds.
inline void PrintPhaseLine(const char* kase, const char* phase, const std::vector<double>& values) {
    const Stats s = Of(values);
    std::printf("phase %-12s %-12s %10.2f %10.2f %10.2f\n", kase, phase, s.p50, s.p99, s.max);
}

}  // namespace bench
