/*
 * Events pile up in pending queues between frames, and BeginFrame turns them into the state that
 * the getters read until the next frame. An active InputTape gets the pending queues first, so
 * replayed and live events take the same path from there.
 */
#include "engine/input/Input.h"

#include <algorithm>

#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/input/InputTape.h"

namespace engine {

InputState::InputState() {
    // Room for a busy frame's events in both halves of each queue (they swap every frame), so
    // that the first touches and keys of a run allocate nothing.
    constexpr std::size_t kEvents = 16;
    pendingPointer_.reserve(kEvents);
    pointerEvents_.reserve(kEvents);
    pendingKeys_.reserve(kEvents);
    keysDown_.reserve(kEvents);
    keysHeld_.reserve(kEvents);
}

void InputState::QueueKey(KeyEvent e) {
    pendingKeys_.push_back(e);
    if (e.down && e.key == KeyCode::Backspace) pendingEdit_ += '\b';
    if (e.down && e.key == KeyCode::Return) pendingEdit_ += '\n';
}

void InputState::BeginFrame() {
    if (InputTape::Active()) InputTape::Apply(*this, Time::FrameCount(), Screen::Width(), Screen::Height());
    pointerEvents_.swap(pendingPointer_);
    pendingPointer_.clear();
    for (int b = 0; b < 3; ++b) down_[b] = up_[b] = false;
    for (const PointerEvent& e : pointerEvents_) {
        pointer_ = e.position;
        // An event with a button outside 0 to 2 still moves the pointer but changes no button
        // state.
        if (e.button < 0 || e.button >= 3) continue;
        if (e.phase == PointerPhase::Down) {
            down_[e.button] = true;
            held_[e.button] = true;
        } else if (e.phase == PointerPhase::Up) {
            // A press and release within one frame leaves down and up both true and held false.
            up_[e.button] = true;
            held_[e.button] = false;
        }
    }
    keysDown_.clear();
    for (const KeyEvent& e : pendingKeys_) {
        if (e.down) {
            keysDown_.push_back(e.key);
            // Repeated downs add to keysDown_ again, while keysHeld_ keeps a key once until its
            // release.
            if (!KeyHeld(e.key)) keysHeld_.push_back(e.key);
        } else {
            std::erase(keysHeld_, e.key);
        }
    }
    pendingKeys_.clear();
    text_.swap(pendingText_);
    pendingText_.clear();
    edit_.swap(pendingEdit_);
    pendingEdit_.clear();
    scroll_ = pendingScroll_;
    pendingScroll_ = 0;
    focusLost_ = focusGained_ = false;
    for (const bool focused : pendingFocus_) {
        // Compared with the running state, so a loss and regain in one frame sets both flags, and
        // a repeated report sets neither.
        if (focused == focused_) continue;
        focused_ = focused;
        (focused ? focusGained_ : focusLost_) = true;
    }
    pendingFocus_.clear();
}

bool InputState::KeyDown(KeyCode k) const { return std::find(keysDown_.begin(), keysDown_.end(), k) != keysDown_.end(); }
bool InputState::KeyHeld(KeyCode k) const { return std::find(keysHeld_.begin(), keysHeld_.end(), k) != keysHeld_.end(); }

}  // namespace engine
