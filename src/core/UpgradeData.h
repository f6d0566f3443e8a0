// One upgrade choice: a shot variation offered by the upgrade panel.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/BulletData.h"

// A plain record whose fields all pass through one Reflect; VariationData is held by value, so
// each choice carries its own BulletData.
struct UpgradeData {
    std::int32_t Id = 0;
    std::string Name;
    std::string Detail;
    std::int32_t Rarity = 0;
    std::vector<std::int32_t> StyleIdList;
    // An entry that nothing has filled in is Red with UpgradeTypeId 1.
    BulletColors Color = BulletColors::Red;
    std::int32_t UpgradeTypeId = 1;
    BulletData VariationData;

    void Reflect(engine::FieldVisitor& v) {
        ENGINE_FIELD(v, Id);
        ENGINE_FIELD(v, Name);
        ENGINE_FIELD(v, Detail);
        ENGINE_FIELD(v, Rarity);
        ENGINE_FIELD(v, StyleIdList);
        ENGINE_FIELD(v, Color);
        ENGINE_FIELD(v, UpgradeTypeId);
        ENGINE_FIELD(v, VariationData);
    }
};
