// Checks every data file: loads each prefab, asset and scene the way the game would, and reports each broken one.
#pragma once

#include <string>
#include <vector>

namespace engine {

class DataValidator {
public:
    struct Report {
        int files = 0;
        // One "<file>: <JSON path>: expected <what>" per broken file.
        std::vector<std::string> errors;
    };

    // Every .json file below the current world's data folder. A settings file without "type" is a plain
    // record read by its owner, and only its JSON is checked. Scenes are built under an inactive
    // holder, so no game code runs; the world must know the game's component and asset types.
    static Report CheckAll();
};

}  // namespace engine
