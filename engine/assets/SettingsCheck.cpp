/*
 * Pairs settings files with their schemas in both directions, by path, and collects what is wrong
 * as text instead of stopping at the first error. Whether a partner exists is decided by the list
 * passed in, not by looking at the disk, so an incomplete list produces false reports.
 */
#include "engine/assets/SettingsCheck.h"

#include <algorithm>

#include "engine/assets/JsonSchema.h"
#include "engine/assets/ResourceCache.h"

namespace engine {

std::vector<std::string> SettingsCheck::CheckAll(ResourceCache& cache, const std::vector<std::string>& paths) {
    std::vector<std::string> errors;
    const auto listed = [&](const std::string& path) { return std::find(paths.begin(), paths.end(), path) != paths.end(); };
    for (const std::string& path : paths) {
        if (IsSchemaPath(path)) {
            // Cutting the prefix turns "schemas/settings/Audio" into "settings/Audio", the path
            // its data must have. Schemas for other folders are passed over here.
            std::string_view settings = std::string_view(path).substr(kSchemaFolder.size());
            if (settings.starts_with("settings/") && !listed(std::string(settings)))
                errors.push_back(cache.FilePath(path) + ": a schema for " + cache.FilePath(settings) +
                                 ", which does not exist");
            continue;
        }
        if (!path.starts_with("settings/")) continue;
        Json schema;
        Json settings;
        ResourceCache::Result failure;
        // A settings file whose JSON is broken is reported by the validator already.
        if (!cache.ReadJson(path, settings, failure)) continue;
        const std::string schemaPath = std::string(kSchemaFolder) + path;
        if (!listed(schemaPath)) {
            errors.push_back(cache.FilePath(path) + ": no schema; every settings file needs one at " +
                             cache.FilePath(schemaPath));
            continue;
        }
        std::string error;
        // Each step needs the one before it: the schema must be readable, then well formed, before
        // the settings are held against it. The first failure is the one reported for the file.
        if (!cache.ReadJson(schemaPath, schema, failure)) {
            errors.push_back(failure.error);
        } else if (!JsonSchema::IsSchema(schema, error)) {
            errors.push_back(cache.FilePath(schemaPath) + ": " + error);
        } else if (!JsonSchema::Check(settings, schema, error)) {
            errors.push_back(cache.FilePath(path) + ": " + error);
        }
    }
    return errors;
}

}  // namespace engine
