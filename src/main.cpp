// The game executable: command-line options, then the application loop.
#include <CLI/CLI.hpp>

#include "core/GameSetup.h"
#include "engine/app/Application.h"
#include "engine/core/World.h"
#include "game/AutoPlayer.h"

int main(int argc, char** argv) {
    CLI::App cli{"Zintra: a colour action-puzzle game"};
    engine::ApplicationOptions options;
    double seconds = -1;
    std::uint64_t seed = 0;
    cli.add_flag("--headless", options.headless, "no window and no audio device; frames of exactly 1/60 s");
    auto* secondsOption = cli.add_option("--seconds", seconds, "quit after this many seconds of game frames")
                              ->check(CLI::NonNegativeNumber);
    cli.add_option("--scene", options.scene, "start in this scene instead of \"Title\"");
    cli.add_option("--userdir", options.userDir, "the directory for the player's save data");
    auto* seedOption = cli.add_option("--seed", seed, "seed the random source");
    bool autoplay = false;
    cli.add_flag("--autoplay", autoplay, "let the built-in player play the game scenes with touches");
    cli.add_option("--screenshot", options.screenshot,
                   "write the last frame, drawn offscreen at 1080x1920, to this PNG file (works with --headless)");
    CLI11_PARSE(cli, argc, argv);
    if (*secondsOption) options.seconds = seconds;
    if (*seedOption) options.seed = seed;
    return engine::Application::Run(options, [autoplay](engine::World& world) {
        if (!GameSetup::Setup(world)) return false;
        if (autoplay) AutoPlayer::Create();
        return true;
    });
}
