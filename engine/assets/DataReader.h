// Reads a data file's fields through Reflect: values, enumerations by name, and references to objects and assets.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/JsonUtility.h"

namespace engine {

class ResourceCache;

// A {"ref": ...} found while reading, held by its field until every object of the file exists. Holding
// it in the field itself means a later value written to that field (an override) simply replaces it,
// and a list that an override shortens or regrows takes its references along.
class PendingReference final : public Object {
public:
    PendingReference(std::string target, std::string jsonPath, int scope)
        : target(std::move(target)), jsonPath(std::move(jsonPath)), scope(scope) {}
    std::string target;
    std::string jsonPath;
    // Which file's objects the target is looked up among (the builder's numbering).
    int scope;
};

// Where a reader puts the {"ref": ...} values of one file.
struct PendingReferences {
    std::vector<std::unique_ptr<PendingReference>>* owner;
    int scope;
};

// Rejects keys the record does not have and enumeration numbers (names only, so a Blue/Green swap
// cannot hide behind a digit). {"prefab": path} and {"asset": path} are loaded at once through the cache;
// {"ref": target} becomes a PendingReference, or is refused when the file holds no objects (`pending` null).
class DataReader final : public JsonReader {
public:
    DataReader(const Json& root, std::string rootPath, ResourceCache& cache, const PendingReferences* pending);
    void EnumField(const char* name, int& value, const EnumInfo& info) override;
    void ObjectRef(const char* name, RefBase& ref, Object* (*adapt)(Object*)) override;

private:
    ResourceCache& cache_;
    const PendingReferences* pending_;
};

}  // namespace engine
