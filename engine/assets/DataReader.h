// Reads a data file's fields through Reflect: values, enumerations by name, and references to objects and assets.
#pragma once

#include <string>
#include <vector>

#include "engine/core/JsonUtility.h"

namespace engine {

class ResourceCache;

// A {"ref": ...} found while reading; it is resolved once every object of the file exists.
struct LocalReference {
    RefBase* ref;
    Object* (*adapt)(Object*);
    std::string target;
    std::string jsonPath;
};

// Rejects keys the record does not have and enumeration numbers (names only, so a Blue/Green swap
// cannot hide behind a digit). {"prefab": path} and {"asset": path} are loaded at once through the cache;
// {"ref": target} is collected in `locals`, or refused when the file holds no objects (`locals` null).
class DataReader final : public JsonReader {
public:
    DataReader(const Json& root, std::string rootPath, ResourceCache& cache, std::vector<LocalReference>* locals);
    void EnumField(const char* name, int& value, const EnumInfo& info) override;
    void ObjectRef(const char* name, RefBase& ref, Object* (*adapt)(Object*)) override;

private:
    ResourceCache& cache_;
    std::vector<LocalReference>* locals_;
};

}  // namespace engine
