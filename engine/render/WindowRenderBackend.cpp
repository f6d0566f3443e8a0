#include "engine/render/WindowRenderBackend.h"

#include <algorithm>

#include "engine/core/Log.h"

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
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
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
    SDL_Renderer* renderer = SDL_CreateRenderer(backend->window_, -1, SDL_RENDERER_ACCELERATED);
    if (!renderer) {
        Log::Info(std::string("no accelerated renderer (") + SDL_GetError() + "); drawing in software");
        renderer = SDL_CreateRenderer(backend->window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!renderer) {
        error = SDL_GetError();
        return nullptr;
    }
    backend->Adopt(renderer);
    SDL_StartTextInput();
    if (fullscreen) backend->SetFullscreen(true);
    return backend;
}

bool WindowRenderBackend::SetFullscreen(bool on) {
    // The desktop's own mode: no mode switch, and the game letterboxes its 9:16 picture as in a window.
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Log::Warning(std::string(on ? "cannot go full screen: " : "cannot leave full screen: ") + SDL_GetError());
        return false;
    }
    return true;
}

bool WindowRenderBackend::IsFullscreen() const {
    return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
}

WindowRenderBackend::~WindowRenderBackend() {
    DestroyRenderer();
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

bool WindowRenderBackend::PollEvents(InputState& input) {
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
