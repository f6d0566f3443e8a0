// Checks every data file: loads each prefab, asset and scene the way the game would, and reports each broken one.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

class ResourceCache;
class World;

class DataValidator {
public:
    struct Report {
        int files = 0;
        // One "<file>: <JSON path>: expected <what>" per broken file.
        std::vector<std::string> errors;
    };

    // The game's own rules beyond what each file's loading checks.
    struct Options {
        // Scenes the game loads by name; each needs its file under scenes/.
        std::vector<std::string> requiredScenes;
        // Run once every file has loaded, with the world's cache of them; `paths` lists the data
        // files ("prefabs/shots/Red").
        std::vector<std::function<void(ResourceCache& cache, const std::vector<std::string>& paths, Report& report)>>
            checks;
    };

    // Every .json file below the world's data folder. A settings file without "type" is a plain
    // record read by its owner, and only its JSON is checked. Scenes are built under an inactive
    // holder, so no game code runs; the world must know the game's component and asset types.
    // Every settings file is also checked against its schema (SettingsCheck); schemas are no data.
    static Report CheckAll(World& world, const Options& options = {});
};

}  // namespace engine
