/*
 * Adds to the plain JSON reader the two kinds of field that need more than a value: enumerations,
 * matched by name, and object references. A prefab or asset is fetched from the cache while
 * reading, but a "ref" can only be noted, since its target may not have been read yet.
 */
#include "engine/assets/DataReader.h"

#include "engine/assets/ResourceCache.h"

namespace engine {

namespace {
constexpr const char* kReferenceShapes =
    R"(null, {"ref": "<path or #id>"}, {"prefab": "prefabs/..."} or {"asset": "<folder>/<name>"})";
}  // namespace

DataReader::DataReader(const Json& root, std::string rootPath, ResourceCache& cache,
                       const PendingReferences* pending)
    : JsonReader(root, std::move(rootPath)), cache_(cache), pending_(pending) {
    RejectUnknownKeys(true);
}

// A key that is absent leaves the value as it was, so an override can name just the fields it
// changes.
void DataReader::EnumField(const char* name, int& value, const EnumInfo& info) {
    std::string path;
    const Json* j = Take(name, path);
    if (!j) return;
    int parsed = 0;
    if (j->is_string() && info.ValueOf(j->get<std::string>(), parsed)) value = parsed;
    else Fail(path, DescribeEnum(info));
}

void DataReader::ObjectRef(const char* name, RefBase& ref, Object* (*adapt)(Object*)) {
    std::string path;
    const Json* j = Take(name, path);
    if (!j || Failed()) return;
    if (j->is_null()) {
        ref.Reset();
        return;
    }
    // The size test comes before begin() is read, because an empty object has no first member. Two
    // keys, such as "ref" beside "asset", are refused as well.
    if (!j->is_object() || j->size() != 1 || !j->begin()->is_string()) {
        Fail(path, kReferenceShapes);
        return;
    }
    const std::string& key = j->begin().key();
    const std::string target = j->begin()->get<std::string>();
    if (key == "ref") {
        if (pending_) {
            // The list holds pointers, so the address stored in the field stays good when the list
            // grows.
            pending_->owner->push_back(std::make_unique<PendingReference>(target, path, pending_->scope));
            ref = RefBase(pending_->owner->back().get());
        } else {
            Fail(path, R"({"prefab": ...} or {"asset": ...}; this file holds no objects to refer to)");
        }
        return;
    }
    if (key != "prefab" && key != "asset") {
        Fail(path, kReferenceShapes);
        return;
    }
    const bool prefab = key == "prefab";
    const ResourceCache::Result loaded = cache_.Reference(prefab, target);
    if (!loaded.object) {
        Fail(path, loaded.error);
        return;
    }
    const std::string quoted = key + " \"" + target + "\"";
    // adapt gives the object in the form the field holds, or null when the type does not fit.
    Object* fitted = adapt(loaded.object);
    if (!fitted) {
        Fail(path, prefab ? "a prefab with a component of this field's type; " + quoted + " has none"
                          : "an asset of this field's type; " + quoted + " is a " + loaded.kind);
        return;
    }
    ref = RefBase(fitted);
}

}  // namespace engine
