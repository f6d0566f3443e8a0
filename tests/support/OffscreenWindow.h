// A game window for tests: SDL's offscreen video driver stands in for a display, drawing in software on a plain memory framebuffer.
#pragma once

#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/render/WindowRenderBackend.h"

namespace testing_support {

// Null (and the reason in `error`) where SDL cannot open even an offscreen window. No GL library is
// loaded: those keep allocations that a leak checker reports.
// `beforeRenderer`, when given, sees the window as it opens, while its renderer is still being made.
inline std::unique_ptr<engine::WindowRenderBackend> OpenOffscreenWindow(
    int width, int height, bool fullscreen, std::string& error,
    const std::function<void(engine::WindowRenderBackend&)>& beforeRenderer = {}) {
    const char* previous = std::getenv("SDL_VIDEODRIVER");
    const std::optional<std::string> saved = previous ? std::optional<std::string>(previous) : std::nullopt;
    ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    std::unique_ptr<engine::WindowRenderBackend> window =
        engine::WindowRenderBackend::Open("test", width, height, fullscreen, error);
    if (window && beforeRenderer) beforeRenderer(*window);
    if (window && !window->AwaitRenderer(error)) window.reset();
    SDL_ResetHint(SDL_HINT_RENDER_DRIVER);
    SDL_ResetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION);
    if (saved) ::setenv("SDL_VIDEODRIVER", saved->c_str(), 1);
    else ::unsetenv("SDL_VIDEODRIVER");
    return window;
}

}  // namespace testing_support
