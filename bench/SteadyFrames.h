// Timed frames phase by phase, with the heap allocations of the steady ones counted (and their
// stacks traced on request, ZINTRA_TRACE_ALLOCATIONS=N): the loop the phase and stress benchmarks share.
#pragma once

#include <cstdint>
#include <cstdio>

#include "bench/AllocationTracer.h"
#include "bench/BenchSupport.h"
#include "engine/app/HeadlessDriver.h"

namespace bench {

// Frames that neither made an object nor changed what the caller's stage reports, and their allocations.
struct SteadyFrames {
    long frames = 0;
    long allocations = 0;
    double PerFrame() const { return frames > 0 ? static_cast<double>(allocations) / static_cast<double>(frames) : 0.0; }
};

// Steps `count` frames through `times`; `stage()` returns what makes a frame not steady when it
// changes (a level, a run's status, the log), compared before and after each frame.
template <class Stage>
SteadyFrames StepTimed(engine::HeadlessDriver& driver, PhaseTimes& times, int count, const char* name, Stage stage) {
    SteadyFrames steady;
    const engine::World& world = driver.GetWorld();
    driver.SetProbe(&times);
    const std::size_t traced = allocation_tracer::Requested();
    if (traced) allocation_tracer::Enable();
    for (int i = 0; i < count; ++i) {
        const std::uint64_t created = world.CreatedObjectCount();
        const auto before = stage();
        allocation_tracer::BeginFrame();
        allocation_counter::Start();
        driver.Step();
        const long allocations = allocation_counter::Stop();
        if (world.CreatedObjectCount() == created && stage() == before) {
            ++steady.frames;
            steady.allocations += allocations;
        } else {
            allocation_tracer::DropFrame();
        }
    }
    driver.SetProbe(nullptr);
    if (traced) allocation_tracer::Finish(stderr, name, traced, steady.frames);
    return steady;
}

// The phase lines of a case (every phase, then "simulation" and "frame") and its steady allocations.
inline void PrintPhases(const char* name, const PhaseTimes& times, const SteadyFrames& steady, int count) {
    for (int p = 0; p < engine::kFramePhaseCount; ++p)
        PrintPhaseLine(name, engine::FramePhaseName(static_cast<engine::FramePhase>(p)), times.Phase(p));
    PrintPhaseLine(name, "simulation", times.Simulation());
    PrintPhaseLine(name, "frame", times.Whole());
    std::printf("allocations %-12s %ld in %ld steady frames of %d\n", name, steady.allocations, steady.frames, count);
}

}  // namespace bench
