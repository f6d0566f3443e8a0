// A drawn world object: a built-in shape in one or two colours, or a sprite's picture, sized in world units and drawn by every camera that sees its layer.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Sprite.h"

namespace engine {

enum class SpriteShape { Circle, Square, Diamond, Triangle, Ring, RoundedSquare };

template <>
struct EnumTraits<SpriteShape> {
    static const EnumInfo& Info();
};

class SpriteRenderer : public Renderer {
    ENGINE_COMPONENT(SpriteRenderer)

    SpriteShape shape = SpriteShape::Square;
    // Drawn instead of the shape when set, multiplied by `color`.
    Ref<Sprite> sprite;
    Color color;
    // Width and height in world units, times the transform's lossy scale; centred on the object.
    Vector2 size{1, 1};
    // Two colours: the left half in `color`, the right half in `secondColor` (in the object's own axes).
    bool twoColor = false;
    Color secondColor;
    // Ring: the band's width; RoundedSquare: the corner radius; as a fraction of the smaller side.
    float thickness = 0.15f;

    void Draw(const WorldView& view, DrawList& out) const override;
    void Reflect(FieldVisitor& v) override;
};

}  // namespace engine
