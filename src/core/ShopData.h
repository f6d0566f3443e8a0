// One shop item: a kill-effect skin and its price.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Reflect.h"

struct ShopData {
    enum class ShopType : std::int32_t { Effect = 0 };

    std::int32_t ShopId = 0;
    std::string ShopName;
    // One line on how the skin looks, shown under the name.
    std::string ShopDetail;
    ShopType _Type = ShopType::Effect;
    // Price in coins.
    std::int32_t Coin = 0;
    // The icon image's resource path.
    std::string Icon;

    void Reflect(engine::FieldVisitor& v) {
        ENGINE_FIELD(v, ShopId);
        ENGINE_FIELD(v, ShopName);
        ENGINE_FIELD(v, ShopDetail);
        ENGINE_FIELD(v, _Type);
        ENGINE_FIELD(v, Coin);
        ENGINE_FIELD(v, Icon);
    }
};

template <>
struct engine::EnumTraits<ShopData::ShopType> {
    static const EnumInfo& Info() {
        static constexpr EnumValue values[] = {{"Effect", 0}};
        static const EnumInfo info{"ShopType", values};
        return info;
    }
};
