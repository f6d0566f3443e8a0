#include "engine/render/WindowRenderBackend.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <iterator>

#include "engine/core/Log.h"
#include "engine/platform/Heap.h"

namespace engine {
namespace {

KeyCode KeyOf(SDL_Keycode key) {
    switch (key) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK: return KeyCode::Escape;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return KeyCode::Return;
        case SDLK_BACKSPACE: return KeyCode::Backspace;
        case SDLK_SPACE: return KeyCode::Space;
        case SDLK_LEFT: return KeyCode::Left;
        case SDLK_RIGHT: return KeyCode::Right;
        case SDLK_UP: return KeyCode::Up;
        case SDLK_DOWN: return KeyCode::Down;
        case SDLK_F1: return KeyCode::F1;
        case SDLK_F11: return KeyCode::ToggleFullscreen;
        case SDLK_F12: return KeyCode::F12;
        case SDLK_1: case SDLK_KP_1: return KeyCode::Num1;
        case SDLK_2: case SDLK_KP_2: return KeyCode::Num2;
        case SDLK_3: case SDLK_KP_3: return KeyCode::Num3;
        case SDLK_4: case SDLK_KP_4: return KeyCode::Num4;
        case SDLK_5: case SDLK_KP_5: return KeyCode::Num5;
        case SDLK_6: case SDLK_KP_6: return KeyCode::Num6;
        case SDLK_7: case SDLK_KP_7: return KeyCode::Num7;
        case SDLK_z: return KeyCode::Z;
        case SDLK_x: return KeyCode::X;
        case SDLK_c: return KeyCode::C;
        default: return KeyCode::None;
    }
}

// The game's buttons: 0 left (a finger), 1 right, 2 middle; -1 for the others.
int ButtonOf(Uint8 button) {
    switch (button) {
        case SDL_BUTTON_LEFT: return 0;
        case SDL_BUTTON_RIGHT: return 1;
        case SDL_BUTTON_MIDDLE: return 2;
        default: return -1;
    }
}

Vector2 ToScreen(int x, int y, const WindowMetrics& m) {
    const float sx = m.windowWidth > 0 ? static_cast<float>(m.drawableWidth) / static_cast<float>(m.windowWidth) : 1;
    const float sy = m.windowHeight > 0 ? static_cast<float>(m.drawableHeight) / static_cast<float>(m.windowHeight) : 1;
    // SDL counts rows from the top; the game from the bottom.
    return {(static_cast<float>(x) + 0.5f) * sx, static_cast<float>(m.drawableHeight) - (static_cast<float>(y) + 0.5f) * sy};
}

// Draws what a frame draws (plain triangles, and textured ones with either filter on textures
// whose side is a power of two and not) once into the back buffer and clears it, so that a driver
// which builds its pipelines on first use (Mesa's software GL compiles each one) does it here, on
// the renderer's thread, rather than in the first frame.
void WarmUp(SDL_Renderer* renderer) {
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    const SDL_Vertex triangle[3] = {{{0, 0}, {255, 255, 255, 128}, {0, 0}},
                                    {{2, 0}, {255, 255, 255, 128}, {1, 0}},
                                    {{0, 2}, {255, 255, 255, 128}, {0, 1}}};
    SDL_RenderGeometry(renderer, nullptr, triangle, 3, nullptr, 0);
    std::uint8_t white[3 * 3 * 4];
    std::fill(std::begin(white), std::end(white), std::uint8_t{255});
    for (const int side : {2, 3}) {
        SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, side, side);
        if (!texture) continue;
        SDL_UpdateTexture(texture, nullptr, white, side * 4);
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        for (const SDL_ScaleMode mode : {SDL_ScaleModeNearest, SDL_ScaleModeLinear}) {
            SDL_SetTextureScaleMode(texture, mode);
            SDL_RenderGeometry(renderer, texture, triangle, 3, nullptr, 0);
        }
        SDL_RenderFlush(renderer);
        SDL_DestroyTexture(texture);
    }
    Uint8 r = 0, g = 0, b = 0, a = 0;
    SDL_GetRenderDrawColor(renderer, &r, &g, &b, &a);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    SDL_SetRenderDrawColor(renderer, r, g, b, a);
    SDL_RenderFlush(renderer);
}

}  // namespace

WindowSize FitWindowToDisplay(int usableWidth, int usableHeight) {
    constexpr double kShare = 0.9;
    // Whole steps of 9 by 16 keep the ratio exact, so the letterbox leaves no band of a pixel.
    const int steps = std::max(1, static_cast<int>(std::min(usableHeight * kShare / 16, usableWidth * kShare / 9)));
    return {9 * steps, 16 * steps};
}

bool QueueSdlEvent(const SDL_Event& e, const WindowMetrics& metrics, InputState& input) {
    switch (e.type) {
        case SDL_QUIT: return false;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            const int button = ButtonOf(e.button.button);
            if (button < 0) break;
            input.QueuePointer({e.type == SDL_MOUSEBUTTONDOWN ? PointerPhase::Down : PointerPhase::Up,
                                ToScreen(e.button.x, e.button.y, metrics), button});
            break;
        }
        case SDL_MOUSEMOTION: {
            // A drag belongs to the lowest held button; a plain move reports as the primary one.
            const int button = (e.motion.state & SDL_BUTTON_LMASK)   ? 0
                               : (e.motion.state & SDL_BUTTON_RMASK) ? 1
                               : (e.motion.state & SDL_BUTTON_MMASK) ? 2
                                                                     : 0;
            input.QueuePointer({PointerPhase::Move, ToScreen(e.motion.x, e.motion.y, metrics), button});
            break;
        }
        case SDL_MOUSEWHEEL: {
            float steps = e.wheel.preciseY;
            if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) steps = -steps;
            if (steps != 0) input.QueueScroll(steps);
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const bool altReturn = (e.key.keysym.mod & KMOD_ALT) &&
                                   (e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER);
            const KeyCode key = altReturn ? KeyCode::ToggleFullscreen : KeyOf(e.key.keysym.sym);
            if (key == KeyCode::None) break;
            const bool down = e.type == SDL_KEYDOWN;
            // Held keys repeat only where repeating means something: deleting and moving the caret.
            if (down && e.key.repeat && key != KeyCode::Backspace && key != KeyCode::Left && key != KeyCode::Right) break;
            input.QueueKey({key, down});
            break;
        }
        case SDL_TEXTINPUT: input.QueueText(e.text.text); break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) input.QueueFocus(false);
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) input.QueueFocus(true);
            break;
        default: break;
    }
    return true;
}

std::unique_ptr<WindowRenderBackend> WindowRenderBackend::Create(const std::string& title, int width, int height,
                                                                 bool fullscreen, std::string& error) {
    std::unique_ptr<WindowRenderBackend> backend = Open(title, width, height, fullscreen, error);
    if (!backend || !backend->AwaitRenderer(error)) return nullptr;
    return backend;
}

std::unique_ptr<WindowRenderBackend> WindowRenderBackend::Open(const std::string& title, int width, int height,
                                                               bool fullscreen, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    // The window's text and textures now and then need large blocks for a moment; they go back to
    // the system rather than leave the heap grown.
    KeepLargeBlocksMapped();
    std::unique_ptr<WindowRenderBackend> backend(new WindowRenderBackend());
    // Without a display SDL falls back to drivers that show nothing; only a player who asks for one gets it.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if ((driver == "offscreen" || driver == "dummy") && !SDL_getenv("SDL_VIDEODRIVER")) {
        error = "no display was found (SDL could only start its \"" + driver + "\" video driver, which shows nothing)";
        return nullptr;
    }
    if (width <= 0 || height <= 0) {
        SDL_Rect usable{};
        const WindowSize fitted = SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0
                                      ? FitWindowToDisplay(usable.w, usable.h)
                                      : kFallbackSize;
        width = fitted.width;
        height = fitted.height;
    }
    backend->window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                        SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!backend->window_) {
        error = SDL_GetError();
        return nullptr;
    }
    SDL_GetWindowSizeInPixels(backend->window_, &backend->openedWidth_, &backend->openedHeight_);
    backend->fullscreenAsked_ = fullscreen;
    // Texts are measured while the renderer is being made; their glyphs wait for it in memory.
    backend->Adopt(nullptr);
    // From here until the renderer is adopted only the maker's thread calls SDL about this window.
    backend->making_ = std::async(std::launch::async, [window = backend->window_] {
        MadeRenderer made;
        made.renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
        if (!made.renderer) {
            made.fallback = SDL_GetError();
            made.renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
        }
        if (!made.renderer) {
            made.error = SDL_GetError();
            return made;
        }
        WarmUp(made.renderer);
        // The game's thread draws from now on: a GL context must be current on no other thread for it to take it.
        if (SDL_GL_GetCurrentContext()) SDL_GL_MakeCurrent(window, nullptr);
        return made;
    });
    return backend;
}

void WindowRenderBackend::Settle() const {
    if (settled_) return;
    settled_ = true;
    MadeRenderer made = making_.get();
    auto& self = const_cast<WindowRenderBackend&>(*this);
    if (!made.fallback.empty()) Log::Info("no accelerated renderer (" + made.fallback + "); drawing in software");
    if (!made.renderer) {
        rendererError_ = made.error.empty() ? std::string("no renderer could be made") : made.error;
        return;
    }
    self.Adopt(made.renderer);
    SDL_StartTextInput();
    if (fullscreenAsked_) self.SetFullscreen(true);
}

bool WindowRenderBackend::AwaitRenderer(std::string& error) {
    Settle();
    if (renderer_) return true;
    error = rendererError_;
    return false;
}

bool WindowRenderBackend::RendererReady() const {
    return settled_ || making_.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

int WindowRenderBackend::Width() const { return settled_ ? SdlRenderBackend::Width() : openedWidth_; }

int WindowRenderBackend::Height() const { return settled_ ? SdlRenderBackend::Height() : openedHeight_; }

void WindowRenderBackend::Submit(const DrawList& commands, const TextureStore& textures) {
    Settle();
    SdlRenderBackend::Submit(commands, textures);
}

void WindowRenderBackend::Present() {
    Settle();
    if (renderer_) SdlRenderBackend::Present();
}

bool WindowRenderBackend::ReadPixels(PixelImage& out) {
    Settle();
    return renderer_ && SdlRenderBackend::ReadPixels(out);
}

bool WindowRenderBackend::SetFullscreen(bool on) {
    Settle();
    // The desktop's own mode: no mode switch, and the game letterboxes its 9:16 picture as in a window.
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Log::Warning(std::string(on ? "cannot go full screen: " : "cannot leave full screen: ") + SDL_GetError());
        return false;
    }
    return true;
}

bool WindowRenderBackend::IsFullscreen() const {
    Settle();
    return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
}

WindowRenderBackend::~WindowRenderBackend() {
    if (making_.valid()) Settle();
    DestroyRenderer();
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

bool WindowRenderBackend::PollEvents(InputState& input) {
    Settle();
    WindowMetrics metrics;
    SDL_GetWindowSize(window_, &metrics.windowWidth, &metrics.windowHeight);
    metrics.drawableWidth = Width();
    metrics.drawableHeight = Height();
    bool open = true;
    SDL_Event e;
    while (SDL_PollEvent(&e))
        if (!QueueSdlEvent(e, metrics, input)) open = false;
    return open;
}

}  // namespace engine
