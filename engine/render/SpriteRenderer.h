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
    // A light edge of this many world units inside the shape's outline, in `outlineColor`; 0 draws none.
    float outlineWidth = 0;
    Color outlineColor{1, 1, 1, 1};
    // Every `pulsePeriod` seconds of game time the shape grows by up to `pulseAmount` of its size and
    // fades to half its alpha at the widest, then comes back; a period of 0 holds it still.
    float pulseAmount = 0;
    float pulsePeriod = 0;

    void Draw(const WorldView& view, DrawList& out) const override;
    void Reflect(FieldVisitor& v) override;
};

}  // namespace engine
