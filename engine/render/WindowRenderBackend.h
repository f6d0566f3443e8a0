// The window backend: an SDL window with an accelerated (or else software) renderer, and its events turned into the game's input.
#pragma once

#include <memory>
#include <string>

#include "engine/input/Input.h"
#include "engine/render/SdlRenderBackend.h"

namespace engine {

// Window size in SDL's window units and the renderer's size in pixels (they differ on high-density screens).
struct WindowMetrics {
    int windowWidth = 0, windowHeight = 0;
    int drawableWidth = 0, drawableHeight = 0;
};

// Queues one SDL event as input: mouse (and touch-made mouse) events as pointer events in drawable
// pixels with the origin at the bottom left, keys, typed text and wheel steps. Returns false for quit.
bool QueueSdlEvent(const SDL_Event& event, const WindowMetrics& metrics, InputState& input);

struct WindowSize {
    int width = 0, height = 0;
    constexpr bool operator==(const WindowSize&) const = default;
};

// The game's portrait window on a display whose usable area (without task bars) is `usableWidth` by
// `usableHeight` window units: 9:16, 90 % of the usable height, narrower where the width would not fit.
WindowSize FitWindowToDisplay(int usableWidth, int usableHeight);

class WindowRenderBackend final : public SdlRenderBackend {
public:
    // The size for a display whose usable area cannot be read.
    static constexpr WindowSize kFallbackSize{540, 960};

    // A resizable window of `width` by `height` window units, or fitted to the display when either is 0
    // or less, covering the desktop when `fullscreen` (the size is kept for leaving it). Null, with
    // `error` saying why, when no window can be opened (for instance without a display).
    static std::unique_ptr<WindowRenderBackend> Create(const std::string& title, int width, int height,
                                                       bool fullscreen, std::string& error);
    ~WindowRenderBackend() override;

    const char* Name() const override { return "window"; }
    // Queues the window's pending events; false once the window has been closed.
    bool PollEvents(InputState& input);
    bool SetFullscreen(bool on) override;
    bool IsFullscreen() const override;

private:
    WindowRenderBackend() = default;
    SDL_Window* window_ = nullptr;
};

}  // namespace engine
