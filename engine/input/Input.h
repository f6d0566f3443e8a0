// Pointer, key and text input for a frame: queued by the platform backend or a test, applied at the frame's start.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/World.h"

namespace engine {

enum class KeyCode {
    None, Escape, Return, Backspace, Space, Left, Right, Up, Down, F1, F12,
    // The digit keys of the main row and of the keypad alike.
    Num1, Num2, Num3, Num4, Num5, Num6, Num7,
    Z, X, C,
    // The window's full-screen switch: F11, or Alt with Return.
    ToggleFullscreen,
};

enum class PointerPhase { Down, Move, Up };

struct PointerEvent {
    PointerPhase phase = PointerPhase::Down;
    // Screen pixels, origin at the bottom left.
    Vector2 position;
    int button = 0;
};

struct KeyEvent {
    KeyCode key = KeyCode::None;
    bool down = true;
};

// The per-world input state.
class InputState final : public WorldService {
public:
    InputState();
    void QueuePointer(PointerEvent e) { pendingPointer_.push_back(e); }
    void QueueKey(KeyEvent e);
    void QueueText(const std::string& text) {
        pendingText_ += text;
        pendingEdit_ += text;
    }
    void QueueScroll(float delta) { pendingScroll_ += delta; }
    // The window gained (true) or lost (false) the keyboard focus.
    void QueueFocus(bool focused) { pendingFocus_.push_back(focused); }

    // Moves the queued events into this frame's state.
    void BeginFrame();

    const std::vector<PointerEvent>& PointerEvents() const { return pointerEvents_; }
    bool ButtonDown(int b) const { return b >= 0 && b < 3 && down_[b]; }
    bool ButtonUp(int b) const { return b >= 0 && b < 3 && up_[b]; }
    bool ButtonHeld(int b) const { return b >= 0 && b < 3 && held_[b]; }
    Vector2 PointerPosition() const { return pointer_; }
    bool KeyDown(KeyCode k) const;
    // Some key went down this frame.
    bool AnyKeyDown() const { return !keysDown_.empty(); }
    bool KeyHeld(KeyCode k) const;
    const std::string& Text() const { return text_; }
    // This frame's typing in the order it came: text, with '\b' for Backspace and '\n' for Return.
    const std::string& EditStream() const { return edit_; }
    float Scroll() const { return scroll_; }
    // Whether the window has the focus after this frame's events (true until told otherwise), and
    // whether it lost or gained it during this frame.
    bool HasFocus() const { return focused_; }
    bool FocusLost() const { return focusLost_; }
    bool FocusGained() const { return focusGained_; }

private:
    friend class InputTape;
    std::vector<PointerEvent> pendingPointer_, pointerEvents_;
    std::vector<KeyEvent> pendingKeys_;
    std::vector<KeyCode> keysDown_, keysHeld_;
    std::string pendingText_, text_;
    std::string pendingEdit_, edit_;
    float pendingScroll_ = 0, scroll_ = 0;
    Vector2 pointer_;
    std::vector<bool> pendingFocus_;
    bool focused_ = true, focusLost_ = false, focusGained_ = false;
    bool down_[3] = {}, up_[3] = {}, held_[3] = {};
};

// Game-facing reads of the current frame's input.
class Input {
public:
    static bool GetMouseButtonDown(int button) { return State().ButtonDown(button); }
    static bool GetMouseButtonUp(int button) { return State().ButtonUp(button); }
    static bool GetMouseButton(int button) { return State().ButtonHeld(button); }
    static Vector2 MousePosition() { return State().PointerPosition(); }
    // True only in the frame the key went down.
    static bool GetKeyDown(KeyCode key) { return State().KeyDown(key); }
    static bool GetKey(KeyCode key) { return State().KeyHeld(key); }
    static bool AnyKeyDown() { return State().AnyKeyDown(); }
    // The device's back key, Escape on the desktop, in the frame it went down.
    static bool BackKeyDown() { return State().KeyDown(KeyCode::Escape); }
    // Text typed this frame.
    static const std::string& InputString() { return State().Text(); }
    static float MouseScrollDelta() { return State().Scroll(); }
    static InputState& State() { return World::Current().Service<InputState>(); }
};

}  // namespace engine
