#include "engine/app/Frame.h"

#include "engine/audio/AudioService.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/net/RequestService.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/ParticleRegistry.h"
#include "engine/render/RenderService.h"
#include "engine/sequence/Sequence.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiPass.h"

namespace engine {

const char* FramePhaseName(FramePhase phase) {
    static constexpr const char* kNames[kFramePhaseCount] = {"input",  "ui_pass",     "fixed_steps", "updates",
                                                             "sequences", "tweens", "late_update", "particles",
                                                             "drawing", "end_of_frame"};
    const auto i = static_cast<int>(phase);
    return i >= 0 && i < kFramePhaseCount ? kNames[i] : "?";
}

void RunFrame(World& world, FrameProbe* probe) {
    const auto ended = [probe](FramePhase phase) {
        if (probe) probe->PhaseEnded(phase);
    };
    if (probe) probe->FrameBegan();
    // Platform events and input.
    world.BeginFrame();
    InputState& input = world.Service<InputState>();
    input.BeginFrame();
    // No sound while the window has no focus; the levels stay as they were.
    if (input.FocusLost() || input.FocusGained()) world.Service<AudioService>().SetSilenced(!input.HasFocus());
    // Audio fades catch up to this frame's real time (so they run at time scale 0); what the frame plays counts from here.
    world.Service<AudioService>().Update(world.GetTime().realtimeSinceStartup);
    ended(FramePhase::Input);
    // UI event dispatch: this frame's pointer, wheel and typing go to the elements under them, as
    // the UI pass lays them out and lists them (it runs again before drawing).
    world.Service<UiPass>().Run(world);
    world.Service<EventSystem>().Process(world);
    // Web answers that arrived since the last frame: callbacks run here, awaiting sequences resume below.
    world.Service<RequestService>().Deliver();
    ended(FramePhase::UiPass);

    // Fixed steps from accumulated scaled time; none while the time scale is 0. Each step's
    // trigger contacts are found after FixedUpdate and reported before the next step.
    while (world.ConsumeFixedStep()) {
        world.FixedUpdate();
        world.Service<PhysicsWorld>().Step();
    }
    ended(FramePhase::FixedSteps);

    world.StartAndUpdate();
    ended(FramePhase::Updates);
    world.Service<SequenceRunner>().ResumeAll();
    ended(FramePhase::Sequences);
    // Tweens advance on their own clock: scaled game time, or real time for the unscaled ones.
    world.Service<TweenManager>().Update();
    ended(FramePhase::Tweens);
    world.LateUpdate();
    ended(FramePhase::LateUpdate);
    // Particles move after everything that moves their emitters, just before drawing.
    world.Service<ParticleRegistry>().Step(world.GetTime());
    ended(FramePhase::Particles);
    // Render and screen capture: the cameras' world, then the canvases; nothing without a backend or capture.
    world.Service<RenderService>().Render(world);
    ended(FramePhase::Drawing);

    // Deferred destroys, then a pending scene load.
    world.EndOfFrame();
    ended(FramePhase::EndOfFrame);
}

}  // namespace engine
