// The frame loop: one function that runs every phase of a frame in its fixed order.
#pragma once

namespace engine {

class World;

// The phases of a frame in the order RunFrame runs them.
enum class FramePhase : int {
    Input,       // platform events, input, the audio clock
    UiPass,      // the UI pass, UI events and web answers
    FixedSteps,  // fixed updates and physics steps
    Updates,     // Start and Update
    Sequences,
    Tweens,
    LateUpdate,
    Particles,
    Drawing,
    EndOfFrame,  // deferred destroys and a pending scene load
};
inline constexpr int kFramePhaseCount = 10;
const char* FramePhaseName(FramePhase phase);

// Told when a frame begins and as each of its phases ends; benchmarks time the phases with it.
class FrameProbe {
public:
    virtual ~FrameProbe() = default;
    virtual void FrameBegan() = 0;
    virtual void PhaseEnded(FramePhase phase) = 0;
};

// Runs one frame of `world`. The platform layer has queued this frame's input beforehand.
void RunFrame(World& world, FrameProbe* probe = nullptr);

}  // namespace engine
