// The size of the game's screen in pixels: the window's, or the headless default of a 1080 by 1920 portrait view.
#pragma once

#include "engine/core/World.h"

namespace engine {

class ScreenState final : public WorldService {
public:
    int width = 1080;
    int height = 1920;
};

// The game-facing calls, on the current world's screen; engine parts read their own world's ScreenState.
class Screen {
public:
    static int Width() { return State().width; }
    static int Height() { return State().height; }
    static void SetSize(int width, int height) {
        ScreenState& s = State();
        s.width = width;
        s.height = height;
    }

private:
    static ScreenState& State() { return World::Current().Service<ScreenState>(); }
};

}  // namespace engine
