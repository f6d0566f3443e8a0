// Drives a world frame by frame at exactly 1/60 s with injected pointer and key input, for tests and headless runs.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/app/Frame.h"
#include "engine/core/Clock.h"
#include "engine/core/Math.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"

namespace engine {

class HeadlessDriver {
public:
    static constexpr double kFrameSeconds = 1.0 / 60.0;

    HeadlessDriver();
    World& GetWorld() { return *world_; }

    void Step(int frames = 1);
    // Runs the frames that `seconds` of game frames take (rounded to whole frames).
    void RunSeconds(double seconds);
    // Steps until the condition holds after a frame, at most `maxSeconds`; returns whether it held.
    bool RunUntil(const std::function<bool()>& condition, double maxSeconds);
    std::int64_t Frames() const { return frames_; }
    // Told about the phases of every frame stepped from now on; null for none.
    void SetProbe(FrameProbe* probe) { probe_ = probe; }

    // Input for the next frame, in screen pixels with the origin at the bottom left.
    void PointerDown(Vector2 position, int button = 0);
    void PointerUp(Vector2 position, int button = 0);
    // A move of the held pointer (drags) and wheel steps, positive away from the player.
    void PointerMove(Vector2 position, int button = 0);
    void Scroll(float steps);
    // Down in the next frame, up in the one after; steps both frames.
    void Tap(Vector2 position);
    void Key(KeyCode key);
    void Text(const std::string& text);

private:
    ManualClock* clock_;
    std::unique_ptr<World> world_;
    std::int64_t frames_ = 0;
    FrameProbe* probe_ = nullptr;
};

}  // namespace engine
