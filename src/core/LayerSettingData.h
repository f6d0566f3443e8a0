// The physics layer masks that shots and enemies test contacts against.
#pragma once

#include <cstdint>

#include "core/CatalogAsset.h"

class LayerSettingData : public CatalogAsset {
public:
    // Bit n set means physics layer n is included.
    std::int32_t LimitLayer_Bullet = 0;
    std::int32_t TargetLayerMask_Bullet = 0;
    std::int32_t TargetLayerMask_Enemy = 0;

    void Reflect(engine::FieldVisitor& v) override {
        ENGINE_FIELD(v, LimitLayer_Bullet);
        ENGINE_FIELD(v, TargetLayerMask_Bullet);
        ENGINE_FIELD(v, TargetLayerMask_Enemy);
    }
};
