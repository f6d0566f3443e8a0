/*
 * Advances a world's clock-driven state once per frame and answers the static Time calls from the
 * current world's copy. BeginFrame must run before the frame's readers, which only see stored
 * values.
 */
#include "engine/core/Time.h"

#include <algorithm>

#include "engine/core/Clock.h"
#include "engine/core/World.h"

namespace engine {

void TimeState::BeginFrame(const Clock& clock) {
    const double now = clock.Now();
    // A clock reading that goes backwards counts as zero elapsed time.
    const double unscaled = std::max(0.0, now - lastReal);
    lastReal = now;
    ++frameCount;
    unscaledDeltaTime = static_cast<float>(unscaled);
    unscaledTime += unscaled;
    realtimeSinceStartup = now - startReal;
    // Clamped before scaling: a 0.5 s hitch gives 0.333 at scale 1, but 0.666 at scale 2.
    deltaTime = std::min(unscaledDeltaTime, kMaximumDeltaTime) * timeScale;
    time += deltaTime;
    fixedAccumulator += deltaTime;
}

namespace {
TimeState& State() { return World::Current().GetTime(); }
}  // namespace

float Time::DeltaTime() { return State().deltaTime; }
float Time::UnscaledDeltaTime() { return State().unscaledDeltaTime; }
float Time::TimeSinceStart() { return static_cast<float>(State().time); }
float Time::UnscaledTime() { return static_cast<float>(State().unscaledTime); }
double Time::RealtimeSinceStartup() { return State().realtimeSinceStartup; }
float Time::TimeScale() { return State().timeScale; }
void Time::SetTimeScale(float scale) { State().timeScale = std::max(0.0f, scale); }
std::int64_t Time::FrameCount() { return State().frameCount; }

}  // namespace engine
