#include <gtest/gtest.h>

#include <cstring>

#include "engine/app/HeadlessDriver.h"
#include "engine/render/TextureStore.h"
#include "engine/render/WindowRenderBackend.h"
#include "support/OffscreenWindow.h"

using namespace engine;

namespace {

// A 540 by 960 window on a screen of twice the pixel density.
const WindowMetrics kMetrics{540, 960, 1080, 1920};

class WindowInputTest : public ::testing::Test {
protected:
    HeadlessDriver driver;
    InputState& input = driver.GetWorld().Service<InputState>();

    bool Queue(const SDL_Event& e) { return QueueSdlEvent(e, kMetrics, input); }

    static SDL_Event Mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
        SDL_Event e{};
        e.type = type;
        e.button.button = button;
        e.button.x = x;
        e.button.y = y;
        return e;
    }
    static SDL_Event Key(Uint32 type, SDL_Keycode key, bool repeat = false, Uint16 mod = KMOD_NONE) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = key;
        e.key.keysym.mod = mod;
        e.key.repeat = repeat ? 1 : 0;
        return e;
    }
};

TEST_F(WindowInputTest, ClicksBecomePointerEventsInPixelsFromTheBottomLeft) {
    Queue(Mouse(SDL_MOUSEBUTTONDOWN, 0, 0));
    Queue(Mouse(SDL_MOUSEBUTTONUP, 539, 959, SDL_BUTTON_RIGHT));
    // Buttons beyond the three the game knows are dropped.
    Queue(Mouse(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_X1));
    input.BeginFrame();
    ASSERT_EQ(input.PointerEvents().size(), 2u);
    const PointerEvent& down = input.PointerEvents()[0];
    EXPECT_EQ(down.phase, PointerPhase::Down);
    EXPECT_EQ(down.button, 0);
    EXPECT_FLOAT_EQ(down.position.x, 1);
    EXPECT_FLOAT_EQ(down.position.y, 1919) << "the window's top row is the screen's top";
    const PointerEvent& up = input.PointerEvents()[1];
    EXPECT_EQ(up.phase, PointerPhase::Up);
    EXPECT_EQ(up.button, 1);
    EXPECT_FLOAT_EQ(up.position.x, 1079);
    EXPECT_FLOAT_EQ(up.position.y, 1);
}

TEST_F(WindowInputTest, LaneAndColourKeysAndTheWindowsFocus) {
    const struct {
        SDL_Keycode sdl;
        KeyCode key;
    } keys[] = {{SDLK_1, KeyCode::Num1}, {SDLK_KP_4, KeyCode::Num4}, {SDLK_7, KeyCode::Num7},
                {SDLK_z, KeyCode::Z},    {SDLK_x, KeyCode::X},       {SDLK_c, KeyCode::C}};
    for (const auto& k : keys) {
        Queue(Key(SDL_KEYDOWN, k.sdl));
        input.BeginFrame();
        EXPECT_TRUE(input.KeyDown(k.key)) << k.sdl;
    }
    const auto focus = [&](Uint8 event) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = event;
        Queue(e);
    };
    EXPECT_TRUE(input.HasFocus()) << "a window starts focused";
    focus(SDL_WINDOWEVENT_FOCUS_LOST);
    input.BeginFrame();
    EXPECT_FALSE(input.HasFocus());
    EXPECT_TRUE(input.FocusLost());
    input.BeginFrame();
    EXPECT_FALSE(input.FocusLost()) << "for one frame";
    EXPECT_FALSE(input.HasFocus());
    // Lost and found again within one frame: focused, and both edges seen.
    focus(SDL_WINDOWEVENT_FOCUS_GAINED);
    focus(SDL_WINDOWEVENT_FOCUS_LOST);
    focus(SDL_WINDOWEVENT_FOCUS_GAINED);
    input.BeginFrame();
    EXPECT_TRUE(input.HasFocus());
    EXPECT_TRUE(input.FocusGained());
}

// F11 and Alt+Enter switch full screen; Return alone stays Return, so no focused button is pressed by Alt+Enter.
TEST_F(WindowInputTest, FullScreenKeys) {
    const struct {
        SDL_Keycode sdl;
        Uint16 mod;
        KeyCode key;
    } keys[] = {{SDLK_F11, KMOD_NONE, KeyCode::ToggleFullscreen},
                {SDLK_RETURN, KMOD_LALT, KeyCode::ToggleFullscreen},
                {SDLK_KP_ENTER, KMOD_RALT, KeyCode::ToggleFullscreen},
                {SDLK_RETURN, KMOD_NONE, KeyCode::Return}};
    for (const auto& k : keys) {
        Queue(Key(SDL_KEYDOWN, k.sdl, false, k.mod));
        input.BeginFrame();
        EXPECT_TRUE(input.KeyDown(k.key)) << k.sdl << " with " << k.mod;
        EXPECT_EQ(input.KeyDown(KeyCode::Return), k.key == KeyCode::Return);
        Queue(Key(SDL_KEYUP, k.sdl, false, k.mod));
        input.BeginFrame();
    }
    // A held key's repeats do not switch it back and forth.
    Queue(Key(SDL_KEYDOWN, SDLK_F11, true));
    input.BeginFrame();
    EXPECT_FALSE(input.KeyDown(KeyCode::ToggleFullscreen));
}

TEST_F(WindowInputTest, KeysTextAndWheel) {
    Queue(Key(SDL_KEYDOWN, SDLK_ESCAPE));
    // A held Escape repeating must not press "back" again; a held Backspace keeps deleting.
    Queue(Key(SDL_KEYDOWN, SDLK_ESCAPE, true));
    Queue(Key(SDL_KEYDOWN, SDLK_BACKSPACE));
    Queue(Key(SDL_KEYDOWN, SDLK_BACKSPACE, true));
    Queue(Key(SDL_KEYDOWN, SDLK_q));
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    std::strcpy(text.text.text, "ab");
    Queue(text);
    Queue(Key(SDL_KEYDOWN, SDLK_RETURN));
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.preciseY = 2;
    wheel.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    Queue(wheel);
    input.BeginFrame();
    EXPECT_TRUE(input.KeyDown(KeyCode::Escape));
    EXPECT_TRUE(input.KeyDown(KeyCode::Return));
    EXPECT_EQ(input.Text(), "ab");
    EXPECT_EQ(input.EditStream(), "\b\bab\n");
    EXPECT_FLOAT_EQ(input.Scroll(), -2);

    Queue(Key(SDL_KEYUP, SDLK_ESCAPE));
    input.BeginFrame();
    EXPECT_FALSE(input.KeyHeld(KeyCode::Escape));

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_FALSE(Queue(quit)) << "closing the window quits";
}

}  // namespace

// A window opened full screen covers the desktop and keeps its window size for leaving it; the switch
// works both ways.
TEST(WindowModeTest, FullScreenOpensAndSwitchesBothWays) {
    std::string error;
    std::unique_ptr<WindowRenderBackend> window = testing_support::OpenOffscreenWindow(360, 640, true, error);
    if (!window) GTEST_SKIP() << "no window without a display: " << error;
    EXPECT_TRUE(window->IsFullscreen());
    EXPECT_TRUE(window->SetFullscreen(false));
    EXPECT_FALSE(window->IsFullscreen());
    EXPECT_TRUE(window->SetFullscreen(true));
    EXPECT_TRUE(window->IsFullscreen());
    NullRenderBackend none;
    EXPECT_FALSE(none.SetFullscreen(true)) << "only a window has the switch";
}

// The window is there before its renderer (made on a thread while the game loads): its size and
// the measuring of texts work at once, and what is drawn once the renderer came shows.
TEST(WindowModeTest, OpensBeforeItsRendererAndDrawsOnceItCame) {
    std::string error;
    const TextRun word[] = {{"Zintra", {1, 1, 1, 1}}};
    Vector2 measuredEarly;
    std::unique_ptr<WindowRenderBackend> window =
        testing_support::OpenOffscreenWindow(360, 640, false, error, [&](WindowRenderBackend& opening) {
            EXPECT_EQ(opening.Width(), 360);
            EXPECT_EQ(opening.Height(), 640);
            ASSERT_TRUE(opening.Measurer());
            measuredEarly = opening.Measurer()->Measure({.runs = word, .pixelSize = 40});
        });
    if (!window) GTEST_SKIP() << "no window without a display: " << error;
    EXPECT_TRUE(window->RendererReady());
    EXPECT_EQ(window->Width(), 360);
    EXPECT_EQ(window->Height(), 640);
    EXPECT_EQ(window->Measurer()->Measure({.runs = word, .pixelSize = 40}).x, measuredEarly.x);

    DrawList frame;
    frame.Clear({1, 0, 0, 1});
    frame.AddRect({0, 0, 180, 640}, {0, 0, 1, 1});
    const TextureStore textures;
    window->Submit(frame, textures);
    PixelImage pixels;
    ASSERT_TRUE(window->ReadPixels(pixels));
    window->Present();
    const Color left = pixels.At(90, 320), right = pixels.At(270, 320);
    EXPECT_EQ(left.b, 1);
    EXPECT_EQ(left.r, 0);
    EXPECT_EQ(right.r, 1);
}

TEST(WindowSizeTest, FitsA916WindowIntoNinetyPercentOfTheDisplay) {
    const struct {
        int usableWidth, usableHeight;
        WindowSize expected;
    } cases[] = {
        // Landscape displays: the height decides (0.9 of 1040 is 936, 58 steps of 16).
        {1920, 1040, {522, 928}},
        {1280, 1024, {513, 912}},
        {2560, 1400, {702, 1248}},
        // A display narrower than 9:16: the width decides.
        {600, 1920, {540, 960}},
        // Too small to hold even one step: the smallest 9:16 window.
        {8, 8, {9, 16}},
    };
    for (const auto& c : cases) {
        const WindowSize size = FitWindowToDisplay(c.usableWidth, c.usableHeight);
        EXPECT_EQ(size, c.expected) << c.usableWidth << "x" << c.usableHeight;
        EXPECT_EQ(size.width * 16, size.height * 9);
        if (c.usableHeight >= 16) {
            EXPECT_LE(size.height, 0.9 * c.usableHeight);
        }
    }
}
