#include "engine/render/SpriteRenderer.h"

namespace engine {

const EnumInfo& EnumTraits<SpriteShape>::Info() {
    static constexpr EnumValue values[] = {{"Circle", 0}, {"Square", 1},   {"Diamond", 2},
                                           {"Triangle", 3}, {"Ring", 4}, {"RoundedSquare", 5}};
    static const EnumInfo info{"SpriteShape", values};
    return info;
}

void SpriteRenderer::Reflect(FieldVisitor& v) {
    ENGINE_FIELD(v, shape);
    ENGINE_FIELD(v, color);
    ENGINE_FIELD(v, size);
    ENGINE_FIELD(v, twoColor);
    ENGINE_FIELD(v, secondColor);
    ENGINE_FIELD(v, thickness);
    ENGINE_FIELD(v, sortingOrder);
}

}  // namespace engine
