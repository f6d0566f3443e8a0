// The level templates of a mode; level n is entry n - 1.
#pragma once

#include <vector>

#include "core/CatalogAsset.h"
#include "engine/core/GameObject.h"

class LevelCatalog : public CatalogAsset {
public:
    std::vector<engine::Ref<engine::GameObject>> LevelObjList;

    void Reflect(engine::FieldVisitor& v) override { ENGINE_FIELD(v, LevelObjList); }
};
