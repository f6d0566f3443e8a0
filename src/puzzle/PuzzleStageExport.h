// Writes an editor arrangement as a stage in the shipped format: the stage prefab and its catalog entry, into the player's data folder, never over an existing file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "puzzle/PuzzleSetClass.h"

class PuzzleStageExport {
public:
    struct Stage {
        std::vector<PuzzleSetClass> enemies;
        std::int32_t shots = 1;
        // Index of the camera distance preset.
        std::int32_t cameraFarId = 0;
    };

    struct Result {
        bool ok = false;
        // The stage file written, when ok.
        std::string path;
        // What went wrong, in plain words, when not.
        std::string error;
    };

    // The folder below the player's data folder that exports go to.
    static std::string Folder();

    // Writes Stage_NN.json and Stage_NN.catalog.json (the entry for the stage catalog) into `folder`,
    // with NN the first number from `firstNumber` (at least 1) for which neither file exists yet.
    static Result Write(const Stage& stage, const std::string& folder, int firstNumber);

    // The prefab text of `stage` under the root name `name` ("Stage_07").
    static std::string StageText(const Stage& stage, const std::string& name);
    // The catalog entry of stage `number` (1-based) in the file "prefabs/puzzles/<name>".
    static std::string CatalogEntryText(const Stage& stage, const std::string& name, int number);
};
