// The solver's view of the game's data: the puzzle enemy and shot templates, and stages from their
// templates, the puzzle catalog or a stage file.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "PuzzleSolver.h"

namespace engine {
class GameObject;
class World;
}

namespace puzzle_solver {

// The rules of the loaded data folder: the catalog's puzzle enemies and the shots a puzzle stage fires
// (the first variant of each colour, the wide light-blue one). Nothing, with `error` set, when a
// template is missing.
std::optional<Rules> LoadRules(std::string& error);

// A stage template: its PuzzleEventObject's budget and one marker per child of its marker container.
std::optional<Stage> StageFromTemplate(const engine::GameObject& root, std::string& error);

struct CatalogStage {
    Stage stage;
    int cameraFarId = 0;
};
// Every stage of a puzzle catalog (a path below the data folder, as the game names assets), in stage order.
std::optional<std::vector<CatalogStage>> LoadCatalog(const std::string& path, std::string& error);

// Where a lane's x lies across the screen at a camera distance: the touch input's canvas reference
// units (1080 wide), from the camera presets of the shot manager's scene (the CameraManager prefab).
struct TouchView {
    float centreX = 0;         // the camera's x on the play plane
    float unitsPerWorld = 240;  // canvas units per world unit across the play plane
    float CanvasX(float worldX) const;
};
std::optional<TouchView> LoadTouchView(int cameraFarId, std::string& error);

// A stage file: below the data folder it loads as the game loads it; anywhere else it is read on its own
// into `world`.
std::optional<Stage> LoadStageFile(engine::World& world, const std::string& file, std::string& error);

}  // namespace puzzle_solver
