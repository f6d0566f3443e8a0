// Loads prefab templates and data assets by their path below data/, once per path, for the life of the world.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/GameObject.h"

namespace engine {

// Paths are relative to the data folder and carry no extension: "prefabs/shots/Red" is the template
// made from data/prefabs/shots/Red.json, "catalogs/Levels" the asset in data/catalogs/Levels.json.
class Resources {
public:
    // The loaded object as T: the template itself (GameObject), the component T on a prefab's root,
    // or the asset. Null when the file is missing or broken or holds no T; the reason is logged.
    template <class T>
    static T* Load(std::string_view path) {
        Object* object = Load(path);
        if (!object) return nullptr;
        Object* fitted = Ref<T>::Adapt(object);
        if (!fitted) ReportWrongType(path);
        return static_cast<T*>(fitted);
    }
    static Object* Load(std::string_view path);
    // As Load, but a failure's reason ("<file>: <JSON path>: expected <what>") goes to `error`, not the log.
    static Object* TryLoad(std::string_view path, std::string& error);

    // The folder that paths are relative to, for the current world; Platform::DataDirectory() until set.
    static const std::string& DataDirectory();
    static void SetDataDirectory(std::string directory);

private:
    static void ReportWrongType(std::string_view path);
};

}  // namespace engine
