#include "engine/assets/Resources.h"

#include "engine/assets/ResourceCache.h"
#include "engine/core/Log.h"

namespace engine {

Object* Resources::TryLoad(std::string_view path, std::string& error) {
    ResourceCache::Result result = ResourceCache::Of().Get(path);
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
    Log::Error(ResourceCache::Of().FilePath(path) + ": expected an object of the requested type; it holds a " +
               ResourceCache::Of().Get(path).kind);
}

const std::string& Resources::DataDirectory() { return ResourceCache::Of().DataDirectory(); }
void Resources::SetDataDirectory(std::string directory) { ResourceCache::Of().SetDataDirectory(std::move(directory)); }

}  // namespace engine
