// Checks every data file the way the game loads it and lists each broken one; exits 1 if any is broken.
#include <CLI/CLI.hpp>
#include <filesystem>
#include <iostream>
#include <memory>

#include "core/GameSetup.h"
#include "engine/assets/DataValidator.h"
#include "engine/assets/Resources.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/Platform.h"
#include "game/GameDataCheck.h"

int main(int argc, char** argv) {
    CLI::App cli{"Checks Zintra's data files: prefabs, scenes, catalogs and settings"};
    std::string dataDirectory;
    cli.add_option("--data", dataDirectory, "the data folder (default: the game's data folder)");
    CLI11_PARSE(cli, argc, argv);

    // The game's own start-up registers its types; its log lines would only repeat the errors below.
    engine::Log::SetConsoleEnabled(false);
    if (!dataDirectory.empty()) engine::Platform::SetDataDirectory(dataDirectory);
    engine::World world(std::make_unique<engine::ManualClock>());
    if (!GameSetup::Setup(world)) {
        std::cerr << "the game's start-up failed; its types are unknown\n";
        return 1;
    }
    std::error_code ec;
    if (!std::filesystem::is_directory(engine::Resources::DataDirectory(), ec)) {
        std::cerr << engine::Resources::DataDirectory() << ": expected the data folder\n";
        return 1;
    }
    const engine::DataValidator::Report report = engine::DataValidator::CheckAll(world, GameDataCheck::Options());
    for (const std::string& error : report.errors) std::cerr << error << "\n";
    std::cout << engine::Resources::DataDirectory() << ": " << report.files << " data files, "
              << report.errors.size() << " broken\n";
    return report.errors.empty() ? 0 : 1;
}
