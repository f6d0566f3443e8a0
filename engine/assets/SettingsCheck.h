// Checks every settings file against its schema: data/settings/<name>.json against data/schemas/settings/<name>.json.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class ResourceCache;

// Settings are read by their owners at start-up (the save keys, the collision matrix), often before
// any scene exists, and a wrong type there would quietly switch a feature off; the schema states
// what each owner needs, so the build stops instead.
class SettingsCheck {
public:
    static constexpr std::string_view kSchemaFolder = "schemas/";

    // Data paths (below data/, without ".json") that are schemas rather than data.
    static bool IsSchemaPath(std::string_view path) { return path.starts_with(kSchemaFolder); }
    // One error per settings file without a schema or against it, per broken schema, and per schema
    // without its settings file. `paths` lists every data file, schemas included.
    static std::vector<std::string> CheckAll(ResourceCache& cache, const std::vector<std::string>& paths);
};

}  // namespace engine
