// The game executable's command line: the flags, their checks in plain words, and the help text.
#pragma once

#include <optional>
#include <ostream>
#include <string>

#include "core/PlayerSettings.h"
#include "engine/app/Application.h"

struct CommandLine {
    // The scene --edit opens: the Puzzle scene with the editor's flag set in its data.
    static constexpr const char* kEditorScene = "Game_PuzzleEdit";
    // The scene --stage plays.
    static constexpr const char* kPuzzleScene = "Game_Puzzle";

    engine::ApplicationOptions options;
    bool autoplay = false;
    // With autoplay: the human-paced player (reaction time, a few presses a second, some aim error).
    bool autoplayHuman = false;
    // No sound this run; the player's stored sound switch is left as it is.
    bool mute = false;
    // The camera shakes a quarter as far and flashes are softer (the settings file's reduceMotion, or --reduce-motion).
    bool reduceMotion = false;
    // The colour glyphs (the settings file's glyphs, or --glyphs).
    bool glyphs = false;
    // --stage: the puzzle stage to open, 1-based as the game shows it; it opens the Puzzle scene.
    std::optional<int> stage;
    // --fullscreen (true) or --windowed (false); none leaves it to the settings file. The choice in
    // force ends up in options.fullscreen.
    std::optional<bool> fullscreenFlag;

    // Fills the options from argv. Returns an exit code when the program should stop here (after
    // --help, 0; after a bad flag, 2, with the reason written to err), or none to run the game.
    static std::optional<int> Parse(int argc, const char* const* argv, CommandLine& out, std::ostream& help,
                                    std::ostream& err);
    // Why --stage cannot be played with a catalog of `stageCount` stages; empty when it can (or is not given).
    std::string StageCheck(std::size_t stageCount) const;
    // Takes from the player's settings file what the flags left open: the window size without
    // --window, full screen without --fullscreen or --windowed; the sound off, the reduced motion and
    // the glyphs with the file's value or the flag. Returns the settings in force for the run.
    PlayerSettings Apply(const PlayerSettings& file);
};
