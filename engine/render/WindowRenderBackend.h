// The window backend: an SDL window with an accelerated (or else software) renderer, and its events turned into the game's input.
#pragma once

#include <future>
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
    // The same window, returned as soon as it is open while its renderer is made on a thread of its
    // own (starting a GL driver can take a tenth of a second), so the game can load meanwhile. Its
    // size and text measuring work at once; drawing, reading pixels, full screen and events wait
    // for the renderer, and AwaitRenderer tells whether one came.
    static std::unique_ptr<WindowRenderBackend> Open(const std::string& title, int width, int height,
                                                     bool fullscreen, std::string& error);
    // Waits for the renderer Open started; false, with `error` saying why, when none could be made.
    bool AwaitRenderer(std::string& error);
    // Whether that wait would be over at once (the renderer came, or it is known none will).
    bool RendererReady() const;
    ~WindowRenderBackend() override;

    const char* Name() const override { return "window"; }
    int Width() const override;
    int Height() const override;
    void Submit(const DrawList& commands, const TextureStore& textures) override;
    void Present() override;
    bool ReadPixels(PixelImage& out) override;
    // Queues the window's pending events; false once the window has been closed.
    bool PollEvents(InputState& input);
    bool SetFullscreen(bool on) override;
    bool IsFullscreen() const override;

private:
    struct MadeRenderer {
        SDL_Renderer* renderer = nullptr;
        // Why there is no renderer, or why it is the software one.
        std::string error, fallback;
    };

    WindowRenderBackend() = default;
    // Waits for the renderer when it is still being made; const for the getters, which wait too.
    void Settle() const;

    SDL_Window* window_ = nullptr;
    // The drawable's size when the window opened, until the renderer tells it.
    int openedWidth_ = 0, openedHeight_ = 0;
    bool fullscreenAsked_ = false;
    mutable std::future<MadeRenderer> making_;
    mutable bool settled_ = false;
    mutable std::string rendererError_;
};

}  // namespace engine
