// Runs the game: start-up options, the start scene, and the frame loop, headless or on the real clock.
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
};

// Registers the game's scenes and services on a fresh world; returns false when start-up cannot go on.
using ApplicationSetup = std::function<bool(World&)>;

class Application {
public:
    // Returns the process exit code.
    static int Run(const ApplicationOptions& options, const ApplicationSetup& setup);
    // Asks the loop to stop after the current frame.
    static void Quit();
    static bool QuitRequested();
};

}  // namespace engine
