// The upgrade choices; a data asset that no manager holds.
#pragma once

#include <vector>

#include "core/CatalogAsset.h"
#include "core/UpgradeData.h"

class UpgradeDataCatalog : public CatalogAsset {
public:
    std::vector<UpgradeData> DataList;

    void Reflect(engine::FieldVisitor& v) override { ENGINE_FIELD(v, DataList); }
};
