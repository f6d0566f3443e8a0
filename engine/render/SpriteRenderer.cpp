#include "engine/render/SpriteRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/render/TextureStore.h"

namespace engine {

const EnumInfo& EnumTraits<SpriteShape>::Info() {
    static constexpr EnumValue values[] = {{"Circle", 0}, {"Square", 1},   {"Diamond", 2},
                                           {"Triangle", 3}, {"Ring", 4}, {"RoundedSquare", 5}};
    static const EnumInfo info{"SpriteShape", values};
    return info;
}

void SpriteRenderer::Draw(const WorldView& view, DrawList& out) const {
    const Transform& t = GetTransform();
    const Vector3 scale = t.LossyScale();
    const float w = size.x * std::fabs(scale.x), h = size.y * std::fabs(scale.y);
    if (w <= 0 || h <= 0) return;
    const Vector3 position = t.Position();
    const Quaternion rotation = t.Rotation();
    // The shape lies in the object's own plane, so perspective and rotation both apply to its outline.
    const auto project = [&](Vector2 local) { return view.Project(position + rotation * Vector3{local.x, local.y, 0}); };
    const UiRect local{-w * 0.5f, -h * 0.5f, w, h};

    if (const Sprite* picture = sprite.Get()) {
        const TextureId texture = view.textures.Resolve(*picture);
        if (texture == kNoTexture) return;
        out.AddQuad({project({local.XMin(), local.YMin()}), project({local.XMax(), local.YMin()}),
                     project({local.XMax(), local.YMax()}), project({local.XMin(), local.YMax()})},
                    color, texture, view.textures.UvOf(*picture, texture));
        return;
    }

    const float radiusPixels = std::max((project({w * 0.5f, 0}) - project({0, 0})).Length(),
                                        (project({0, h * 0.5f}) - project({0, 0})).Length());
    const int segments = CircleSegments(radiusPixels);
    const float band = std::clamp(thickness, 0.0f, 1.0f) * std::min(w, h);
    ConvexPieces& pieces = view.pieces;
    pieces.Clear();
    switch (shape) {
        case SpriteShape::Circle: pieces.AddEllipse(local, segments); break;
        case SpriteShape::Square: pieces.AddRect(local); break;
        case SpriteShape::Diamond: pieces.AddDiamond(local); break;
        case SpriteShape::Triangle: pieces.AddTriangle(local); break;
        case SpriteShape::Ring: pieces.AddRing(local, band, segments); break;
        case SpriteShape::RoundedSquare: pieces.AddRoundedRect(local, band, segments); break;
    }
    if (!twoColor) {
        out.AddPieces(pieces, color, project);
        return;
    }
    ConvexPieces& half = view.spare;
    half = pieces;
    pieces.ClipHalfPlane({0, 0}, {-1, 0});
    half.ClipHalfPlane({0, 0}, {1, 0});
    out.AddPieces(pieces, color, project);
    out.AddPieces(half, secondColor, project);
}

void SpriteRenderer::Reflect(FieldVisitor& v) {
    ENGINE_FIELD(v, shape);
    ENGINE_FIELD(v, sprite);
    ENGINE_FIELD(v, color);
    ENGINE_FIELD(v, size);
    ENGINE_FIELD(v, twoColor);
    ENGINE_FIELD(v, secondColor);
    ENGINE_FIELD(v, thickness);
    ENGINE_FIELD(v, sortingOrder);
}

}  // namespace engine
