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

void RunFrame(World& world) {
    // Platform events and input.
    world.BeginFrame();
    InputState& input = world.Service<InputState>();
    input.BeginFrame();
    // No sound while the window has no focus; the levels stay as they were.
    if (input.FocusLost() || input.FocusGained()) world.Service<AudioService>().SetSilenced(!input.HasFocus());
    // Audio fades catch up to this frame's real time (so they run at time scale 0); what the frame plays counts from here.
    world.Service<AudioService>().Update(world.GetTime().realtimeSinceStartup);
    // UI event dispatch: this frame's pointer, wheel and typing go to the elements under them, as
    // the UI pass lays them out and lists them (it runs again before drawing).
    world.Service<UiPass>().Run(world);
    world.Service<EventSystem>().Process(world);
    // Web answers that arrived since the last frame: callbacks run here, awaiting sequences resume below.
    world.Service<RequestService>().Deliver();

    // Fixed steps from accumulated scaled time; none while the time scale is 0. Each step's
    // trigger contacts are found after FixedUpdate and reported before the next step.
    while (world.ConsumeFixedStep()) {
        world.FixedUpdate();
        world.Service<PhysicsWorld>().Step();
    }

    world.StartAndUpdate();
    world.Service<SequenceRunner>().ResumeAll();
    // Tweens advance on their own clock: scaled game time, or real time for the unscaled ones.
    world.Service<TweenManager>().Update();
    world.LateUpdate();
    // Particles move after everything that moves their emitters, just before drawing.
    world.Service<ParticleRegistry>().Step(world.GetTime());
    // Render and screen capture: the cameras' world, then the canvases; nothing without a backend or capture.
    world.Service<RenderService>().Render(world);

    // Deferred destroys, then a pending scene load.
    world.EndOfFrame();
}

}  // namespace engine
