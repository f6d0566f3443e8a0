// General settings kept as a data asset; nothing in the game reads it.
#pragma once

#include <cstdint>

#include "core/CatalogAsset.h"

class SettingData : public CatalogAsset {
public:
    std::int32_t defaultMaxStageSize = 1;
    bool IsAllowScoreDuplication = false;

    void Reflect(engine::FieldVisitor& v) override {
        ENGINE_FIELD(v, defaultMaxStageSize);
        ENGINE_FIELD(v, IsAllowScoreDuplication);
    }
};
