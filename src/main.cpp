// The game executable: command-line options, then the application loop.
#include <filesystem>
#include <iostream>

#include "audio/Sound.h"
#include "comfort/ComfortObject.h"
#include "comfort/ComfortSettings.h"
#include "core/CommandLine.h"
#include "core/GameSetup.h"
#include "core/PuzzleDataCatalog.h"
#include "engine/app/Application.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/Platform.h"
#include "game/AutoPlayer.h"
#include "game/GameDataCheck.h"
#include "GameData.h"
#include "PuzzleSolver.h"
#include "ranking/LocalServer.h"
#include "save/SaveManager.h"
#include "save/Takeover.h"

namespace {

// The autoplayer's puzzle plans: the solver's fewest touches for the field as it stands.
AutoPlayer::PuzzlePlanner SolverPlanner() {
    return [](const std::vector<AutoPlayer::PuzzleEnemy>& field, int shotsLeft) {
        std::vector<AutoPlayer::PuzzleTouch> plan;
        std::string error;
        static const std::optional<puzzle_solver::Rules> rules = puzzle_solver::LoadRules(error);
        if (!rules) {
            if (!error.empty()) engine::Log::Error("autoplay: " + error);
            return plan;
        }
        puzzle_solver::Stage stage;
        stage.budget = shotsLeft;
        for (const AutoPlayer::PuzzleEnemy& enemy : field) stage.markers.push_back({enemy.kind - 1, enemy.x, enemy.y});
        const puzzle_solver::Solution solution = puzzle_solver::Solve(*rules, stage);
        if (!solution.error.empty()) engine::Log::Warning("autoplay: " + solution.error);
        if (solution.solvable)
            for (const puzzle_solver::Touch& touch : solution.touches) plan.push_back({touch.color, touch.x});
        return plan;
    };
}

}  // namespace

int main(int argc, char** argv) {
    CommandLine commandLine;
    if (const std::optional<int> exitCode = CommandLine::Parse(argc, argv, commandLine, std::cout, std::cerr))
        return *exitCode;
    // The player's settings file, beside the save file; a damaged one is told and played around.
    const std::string folder =
        commandLine.options.userDir.empty() ? engine::Platform::DefaultPersistentDataPath() : commandLine.options.userDir;
    const std::string settingsPath = PlayerSettings::PathIn(folder);
    std::vector<std::string> problems;
    const PlayerSettings stored = PlayerSettings::Load(settingsPath, problems);
    for (const std::string& problem : problems) engine::Log::Warning(problem);
    const PlayerSettings inForce = commandLine.Apply(stored);
    const engine::ApplicationOptions& options = commandLine.options;
    if (options.headless && !options.seconds)
        engine::Log::Info("running headless until stopped (Ctrl+C); --seconds N stops after N seconds");
    const bool autoplay = commandLine.autoplay;
    const AutoPlayer::Style style = commandLine.autoplayHuman ? AutoPlayer::Style::Human : AutoPlayer::Style::Perfect;
    const bool mute = commandLine.mute;
    const bool headless = options.headless;
    return engine::Application::Run(options, [&, autoplay, style, mute, headless](engine::World& world) {
        if (!GameSetup::Setup(world)) return false;
        // A replay plays the recorded keys and taps again, a full-screen key or a settings switch among
        // them: those act for the run but leave the player's settings file as it is.
        ComfortSettings::Of(world).Configure(options.replay.empty() ? settingsPath : std::string(), stored, inForce);
        ComfortKeys::Install();
        // Data the build's validator refuses would be played around (a colour that fires nothing,
        // a game that never saves), so the game does not start on it. A pass is remembered in the
        // player's folder for the same data and program, so later starts skip the check.
        if (!GameDataCheck::Passes((std::filesystem::path(engine::Platform::PersistentDataPath()) / "data-check.stamp").string()))
            return false;
        if (commandLine.stage) {
            const auto* stages = engine::Resources::Load<PuzzleDataCatalog>("catalogs/Puzzles");
            const std::string problem = commandLine.StageCheck(stages ? stages->_PuzzleDataList.size() : 0);
            if (!problem.empty()) {
                engine::Log::Error(problem);
                return false;
            }
            Takeover::LaunchStageId = *commandLine.stage - 1;
        }
        if (mute) Sound::MuteRun(world);
        // The rankings' server of this machine, when the settings point here (headless runs are
        // tests and tools, which bring their own). It comes up while the title plays; the ranking
        // panels' requests wait for it.
        if (!headless) LocalServer::StartInBackground();
        if (autoplay) {
            AutoPlayer::puzzlePlanner = SolverPlanner();
            AutoPlayer::Create(style);
        }
        return true;
    }, [headless](engine::World&) {
        // A player who closes the window keeps what changed since the last save point (an equipped
        // skin, a switched shot skin, the chosen mode), as quitting from the dialog does. Headless
        // runs are tests and tools: they keep to the game's own save points.
        if (SaveManager* save = SaveManager::Find(); !headless && save) save->save();
    });
}
