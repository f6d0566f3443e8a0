// Finds, for every stage of the puzzle catalog or for the stage files named, whether it can be cleared
// within its shot budget and with how few shots, and prints one way as touches on the shot buttons.
#include <CLI/CLI.hpp>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>

#include "GameData.h"
#include "core/GameSetup.h"
#include "engine/assets/Resources.h"
#include "engine/core/Clock.h"
#include "engine/core/JsonUtility.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/Platform.h"

namespace {

using namespace puzzle_solver;

// Prints the stage's verdict and touches; true when it clears within its budget.
bool Report(const Rules& rules, const Stage& stage, const std::string& label, const TouchView& view) {
    const Solution solution = Solve(rules, stage);
    std::cout << label << " (" << stage.name << "): ";
    if (!solution.error.empty()) {
        std::cout << "broken: " << solution.error << "\n";
        return false;
    }
    std::cout << stage.markers.size() << " enemies, budget " << stage.budget << ", ";
    // Solve ran with default options, so the same defaults give the depth named here: budget 5
    // prints 7. If Solve is ever given other options, this message must use them too.
    if (solution.minShots) std::cout << "fewest shots " << *solution.minShots;
    else std::cout << "no clear within " << stage.budget + SolveOptions{}.extraDepth << " shots";
    std::cout << (solution.solvable ? "" : "  UNSOLVABLE within the budget") << "  [" << solution.statesVisited
              << " fields]\n";
    int n = 0;
    for (const Touch& touch : solution.touches) {
        char line[128];
        // Slots count from 0 and the printed marker from 1, the numbering CheckStage uses in its
        // messages.
        std::snprintf(line, sizeof line, "  %2d  %-5s x %+.3f  canvas x %6.1f  (meets marker %d)\n", ++n,
                      ColorName(touch.color), static_cast<double>(touch.x), static_cast<double>(view.CanvasX(touch.x)),
                      touch.target + 1);
        std::cout << line;
    }
    // With a budget of 5 and 3 touches printed, this asks for 2 more.
    if (solution.solvable && n < stage.budget)
        std::cout << "  then " << stage.budget - n << " more shot(s) anywhere: the budget is always fired\n";
    return solution.solvable;
}

// A file that does not parse gives false and is treated as a stage file, whose loader then reports
// the error. The object test must come first, because value() throws on other JSON types.
bool IsCatalog(const std::filesystem::path& file) {
    std::ifstream in(file);
    const engine::Json json = engine::Json::parse(in, nullptr, false);
    return json.is_object() && json.value("type", std::string()) == "PuzzleDataCatalog";
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App cli{"Solves Zintra's puzzle stages: can each be cleared within its shots, and with how few"};
    std::string dataDirectory;
    std::vector<std::string> files;
    int camera = 0;
    cli.add_option("--data", dataDirectory, "the data folder (default: the game's, or the one a catalog file is in)");
    cli.add_option("files", files, "the puzzle catalog (data/catalogs/Puzzles.json) or stage files; none: the catalog");
    cli.add_option("--camera", camera, "the camera distance (CameraFarId) of stage files, for the canvas x (default 0)");
    CLI11_PARSE(cli, argc, argv);

    namespace fs = std::filesystem;
    std::vector<std::string> catalogPaths;
    std::vector<std::string> stageFiles;
    for (const std::string& file : files) {
        // All names are checked before the game starts up, so a mistyped one ends the run before
        // any stage is solved.
        if (!fs::is_regular_file(file)) {
            std::cerr << file << ": no such file\n";
            return 2;
        }
        if (!IsCatalog(file)) {
            stageFiles.push_back(file);
            continue;
        }
        // A catalog names its stages by paths below its data folder, the folder above its own.
        const fs::path full = fs::absolute(file);
        // For /game/data/catalogs/Puzzles.json the data folder becomes /game/data and the catalog
        // path catalogs/Puzzles. An explicit --data wins, and otherwise the first catalog named
        // decides for the whole run.
        if (dataDirectory.empty()) dataDirectory = full.parent_path().parent_path().string();
        catalogPaths.push_back(
            (full.parent_path().filename() / full.stem()).generic_string());
    }
    // Only when nothing was named; a run with stage files alone does not load the catalog.
    if (files.empty()) catalogPaths.push_back("catalogs/Puzzles");

    engine::Log::SetConsoleEnabled(false);
    // Has to come before the catalog and stage loads, which look up their paths in the data
    // folder.
    if (!dataDirectory.empty()) engine::Platform::SetDataDirectory(dataDirectory);
    engine::World world(std::make_unique<engine::ManualClock>());
    if (!GameSetup::Setup(world)) {
        std::cerr << "the game's start-up failed; its types are unknown\n";
        return 2;
    }
    std::string error;
    const auto rules = LoadRules(error);
    if (!rules) {
        std::cerr << error << "\n";
        return 2;
    }
    bool all = true;
    int stages = 0;
    for (const std::string& path : catalogPaths) {
        const auto catalog = LoadCatalog(path, error);
        if (!catalog) {
            std::cerr << error << "\n";
            return 2;
        }
        for (std::size_t i = 0; i < catalog->size(); ++i, ++stages) {
            const auto view = LoadTouchView((*catalog)[i].cameraFarId, error);
            if (!view) {
                std::cerr << "stage " << i + 1 << ": " << error << "\n";
                return 2;
            }
            // Report stands left of && so that it still runs and prints for each stage after one
            // has failed.
            all = Report(*rules, (*catalog)[i].stage, "stage " + std::to_string(i + 1), *view) && all;
        }
    }
    // The camera setting is looked up only when stage files are given, so it cannot fail a run
    // over the catalog alone. The default view is then just a filler that no report uses.
    const auto fileView = stageFiles.empty() ? std::optional<TouchView>(TouchView{}) : LoadTouchView(camera, error);
    if (!fileView) {
        std::cerr << error << "\n";
        return 2;
    }
    for (const std::string& file : stageFiles) {
        const auto stage = LoadStageFile(world, file, error);
        if (!stage) {
            std::cerr << error << "\n";
            return 2;
        }
        all = Report(*rules, *stage, file, *fileView) && all;
        ++stages;
    }
    std::cout << stages << " stage(s), " << (all ? "every one clears within its budget" : "NOT every one clears")
              << "\n";
    // Exit code 1 means that some stage is broken or was not cleared within its budget; 2 is kept
    // for runs that could not be carried out.
    return all ? 0 : 1;
}
