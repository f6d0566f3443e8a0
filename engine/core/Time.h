// Frame time: scaled (clamped) and unscaled deltas, real time since start, the time scale and the fixed step.
#pragma once

#include <cstdint>

namespace engine {

class Clock;

// The per-world time state; the frame loop advances it, game code reads it through Time.
struct TimeState {
    static constexpr float kMaximumDeltaTime = 0.333f;
    static constexpr float kFixedDeltaTime = 0.02f;

    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    double time = 0;
    double unscaledTime = 0;
    double realtimeSinceStartup = 0;
    float timeScale = 1;
    std::int64_t frameCount = 0;
    // Scaled time not yet consumed by fixed steps.
    double fixedAccumulator = 0;
    // Clock readings at start-up and at the previous frame.
    double startReal = 0;
    double lastReal = 0;

    // Reads the clock at the start of a frame.
    void BeginFrame(const Clock& clock);
};

class Time {
public:
    static float DeltaTime();
    static float UnscaledDeltaTime();
    static float TimeSinceStart();
    static float UnscaledTime();
    static double RealtimeSinceStartup();
    static float TimeScale();
    static void SetTimeScale(float scale);
    static float FixedDeltaTime() { return TimeState::kFixedDeltaTime; }
    static float MaximumDeltaTime() { return TimeState::kMaximumDeltaTime; }
    static std::int64_t FrameCount();
};

}  // namespace engine
