/*
 * Turns JSON text into a checked layer-collision record; Load only fetches the file's text and
 * leaves all checking to Parse.
 */
#include "engine/physics/PhysicsSettings.h"

#include <fstream>
#include <sstream>

#include "engine/core/JsonUtility.h"

namespace engine {

bool PhysicsSettings::Parse(std::string_view text, PhysicsSettings& out, std::string& error) {
    // Filled and checked apart from `out`, which is assigned only once every pair has passed.
    PhysicsSettings read;
    if (!JsonUtility::FromJson(text, read, &error)) return false;
    for (std::size_t i = 0; i < read.ignoreLayerCollisions.size(); ++i) {
        const LayerPair& pair = read.ignoreLayerCollisions[i];
        // Only the first fault is reported, layerA before layerB: {40, -1} at index 2 gives
        // "$.ignoreLayerCollisions[2].layerA".
        const char* bad = pair.layerA < 0 || pair.layerA > 31   ? "layerA"
                          : pair.layerB < 0 || pair.layerB > 31 ? "layerB"
                                                                : nullptr;
        if (bad) {
            error = "$.ignoreLayerCollisions[" + std::to_string(i) + "]." + bad + ": expected a layer from 0 to 31";
            return false;
        }
    }
    out = std::move(read);
    return true;
}

bool PhysicsSettings::Load(const std::string& path, PhysicsSettings& out, std::string& error) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = path + ": cannot be read";
        return false;
    }
    std::ostringstream text;
    // An empty file inserts nothing and sets failbit on `text`; str() is then empty, and Parse
    // decides the outcome.
    text << file.rdbuf();
    if (Parse(text.str(), out, error)) return true;
    error = path + ": " + error;
    return false;
}

}  // namespace engine
