// The shot variants of every colour; variant id k (1-based) of a colour is entry k - 1 of its list.
#pragma once

#include <vector>

#include "core/BulletData.h"
#include "core/CatalogAsset.h"

class BulletDataCatalog : public CatalogAsset {
public:
    std::vector<BulletData> _RedDataList;
    std::vector<BulletData> _GreenDataList;
    std::vector<BulletData> _BlueDataList;
    std::vector<BulletData> _PurpleDataList;
    std::vector<BulletData> _YellowDataList;
    std::vector<BulletData> _LightBlueDataList;

    void Reflect(engine::FieldVisitor& v) override {
        ENGINE_FIELD(v, _RedDataList);
        ENGINE_FIELD(v, _GreenDataList);
        ENGINE_FIELD(v, _BlueDataList);
        ENGINE_FIELD(v, _PurpleDataList);
        ENGINE_FIELD(v, _YellowDataList);
        ENGINE_FIELD(v, _LightBlueDataList);
    }
};
