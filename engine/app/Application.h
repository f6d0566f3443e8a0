// Runs the game: start-up options, the window (or none), the start scene, and the frame loop, headless or on the real clock.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace engine {

class World;

struct ApplicationOptions {
    // No window and no audio device; frames of exactly 1/60 s, as fast as the machine runs them.
    bool headless = false;
    // Quit after this many seconds of game frames; none runs until the game quits.
    std::optional<double> seconds;
    std::string scene = "Title";
    std::string userDir;
    std::optional<std::uint64_t> seed;
    // A PNG file for the last frame, drawn offscreen at kScreenshotWidth by kScreenshotHeight; empty for none.
    std::string screenshot;
    // The window's size in window units; 0 fits a 9:16 window to the display.
    int windowWidth = 0;
    int windowHeight = 0;
    // The window covers the desktop (the game letterboxes its 9:16 picture as in a window).
    bool fullscreen = false;
    // A file for the run journal, one JSON line per event; empty for none.
    std::string journal;
    // A file to record every input event to, and one to play input back from; empty for none.
    std::string recordInput;
    std::string replay;
};

// Registers the game's scenes and services on a fresh world; returns false when start-up cannot go on.
using ApplicationSetup = std::function<bool(World&)>;
// Runs once when the frame loop has ended (the window closed, the game quit, the seconds ran out),
// while the world and its scene still stand, so the game can keep what the player changed.
using ApplicationTeardown = std::function<void(World&)>;

class Application {
public:
    static constexpr int kScreenshotWidth = 1080;
    static constexpr int kScreenshotHeight = 1920;
    static constexpr const char* kWindowTitle = "Zintra";

    // Returns the process exit code: 0, 1 when setup fails, 2 for an unknown scene, 3 when no window
    // can be opened, 4 when the screenshot cannot be written.
    static int Run(const ApplicationOptions& options, const ApplicationSetup& setup,
                   const ApplicationTeardown& teardown = {});
    // Asks the loop to stop after the current frame.
    static void Quit();
    static bool QuitRequested();
};

}  // namespace engine
