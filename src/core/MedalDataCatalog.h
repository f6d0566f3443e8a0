// The medals; entry i is medal slot i of the player record.
#pragma once

#include <vector>

#include "core/CatalogAsset.h"
#include "core/MedalData.h"

class MedalDataCatalog : public CatalogAsset {
public:
    std::vector<MedalData> _MedalDataList;

    // Zero-based; an index outside the list is the caller's error.
    const MedalData& GetMedalData(int saveNum) const { return _MedalDataList.at(static_cast<std::size_t>(saveNum)); }

    void Reflect(engine::FieldVisitor& v) override { ENGINE_FIELD(v, _MedalDataList); }
};
