// The shop's items.
#pragma once

#include <vector>

#include "core/CatalogAsset.h"
#include "core/ShopData.h"

class ShopDataCatalog : public CatalogAsset {
public:
    std::vector<ShopData> _ShopDataList;

    // saveNum is a position in the list and is not matched against ShopId; outside 0 to size - 1,
    // at() throws.
    const ShopData& GetShopData(int saveNum) const { return _ShopDataList.at(static_cast<std::size_t>(saveNum)); }

    void Reflect(engine::FieldVisitor& v) override { ENGINE_FIELD(v, _ShopDataList); }
};
