/*
 * Forwards static resource calls to the cache of whichever world is current at the time of the
 * call.
 */
#include "engine/assets/Resources.h"

#include "engine/assets/ResourceCache.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
// The resource calls are a facade over the current world's cache; this is their one lookup.
ResourceCache& Cache() { return ResourceCache::Of(World::Current()); }
}  // namespace

Object* Resources::TryLoad(std::string_view path, std::string& error) {
    ResourceCache::Result result = Cache().Get(path);
    // error is written only on failure. Get returns a copy, so moving the text out leaves the
    // cached entry intact.
    if (!result.object) error = std::move(result.error);
    return result.object;
}

Object* Resources::Load(std::string_view path) {
    std::string error;
    Object* object = TryLoad(path, error);
    if (!object) Log::Error(error);
    return object;
}

void Resources::ReportWrongType(std::string_view path) {
    // kind is filled only by a successful load, so this expects a path that has loaded; Get then
    // answers from the cache.
    Log::Error(Cache().FilePath(path) + ": expected an object of the requested type; it holds a " +
               Cache().Get(path).kind);
}

const std::string& Resources::DataDirectory() { return Cache().DataDirectory(); }
void Resources::SetDataDirectory(std::string directory) { Cache().SetDataDirectory(std::move(directory)); }

}  // namespace engine
