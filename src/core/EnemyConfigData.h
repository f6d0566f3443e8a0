// Enemy speed factors per speed level.
#pragma once

#include <vector>

#include "core/CatalogAsset.h"

class EnemyConfigData : public CatalogAsset {
public:
    // The factor of speed level n (1-based) is entry n - 1.
    std::vector<float> LevelSpeedList;

    void Reflect(engine::FieldVisitor& v) override { ENGINE_FIELD(v, LevelSpeedList); }
};
