/*
 * Moves a world forward in fixed frames on a clock that Step sets by hand. The input methods only
 * queue events in the world's InputState, so they need a later step to take effect.
 */
#include "engine/app/HeadlessDriver.h"

#include <cmath>

#include "engine/app/Frame.h"

namespace engine {

// The raw pointer is taken before the move hands the clock's ownership to the world.
HeadlessDriver::HeadlessDriver() {
    auto clock = std::make_unique<ManualClock>();
    clock_ = clock.get();
    world_ = std::make_unique<World>(std::move(clock));
}

void HeadlessDriver::Step(int frames) {
    for (int i = 0; i < frames; ++i) {
        ++frames_;
        // Set from the frame count rather than added up, so real time never drifts.
        clock_->Set(static_cast<double>(frames_) * kFrameSeconds);
        RunFrame(*world_, probe_);
    }
}

// Half a second is 30 frames, while 0.005 s is 0.3 of a frame and runs none.
void HeadlessDriver::RunSeconds(double seconds) { Step(static_cast<int>(std::lround(seconds / kFrameSeconds))); }

// The condition is asked only after a frame, so one that already holds still costs a frame, and a
// limit that rounds to 0 frames returns false.
bool HeadlessDriver::RunUntil(const std::function<bool()>& condition, double maxSeconds) {
    const auto limit = static_cast<std::int64_t>(std::lround(maxSeconds / kFrameSeconds));
    for (std::int64_t i = 0; i < limit; ++i) {
        Step();
        if (condition()) return true;
    }
    return false;
}

void HeadlessDriver::PointerDown(Vector2 position, int button) {
    world_->Service<InputState>().QueuePointer({PointerPhase::Down, position, button});
}

void HeadlessDriver::PointerUp(Vector2 position, int button) {
    world_->Service<InputState>().QueuePointer({PointerPhase::Up, position, button});
}

void HeadlessDriver::PointerMove(Vector2 position, int button) {
    world_->Service<InputState>().QueuePointer({PointerPhase::Move, position, button});
}

void HeadlessDriver::Scroll(float steps) { world_->Service<InputState>().QueueScroll(steps); }

void HeadlessDriver::Tap(Vector2 position) {
    PointerDown(position);
    Step();
    PointerUp(position);
    Step();
}

// Press and release are queued together, unlike Tap, which steps a frame between them.
void HeadlessDriver::Key(KeyCode key) {
    auto& input = world_->Service<InputState>();
    input.QueueKey({key, true});
    input.QueueKey({key, false});
}

void HeadlessDriver::Text(const std::string& text) { world_->Service<InputState>().QueueText(text); }

}  // namespace engine
