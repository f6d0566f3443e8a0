// The size of the game's screen in pixels: the window's, or the headless default of a 1080 by 1920 portrait view.
#pragma once

#include "engine/core/World.h"

namespace engine {

class ScreenState final : public WorldService {
public:
    int width = 1080;
    int height = 1920;
};

class Screen {
public:
    static int Width() { return World::Current().Service<ScreenState>().width; }
    static int Height() { return World::Current().Service<ScreenState>().height; }
    static void SetSize(int width, int height) {
        auto& s = World::Current().Service<ScreenState>();
        s.width = width;
        s.height = height;
    }
};

}  // namespace engine
