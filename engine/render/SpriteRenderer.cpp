/*
 * Turns a transform, a size and an optional pulse into a rectangle centred on the object's origin,
 * projects it through the view and appends the result to the draw list. A sprite becomes one
 * textured quad and ends the call; otherwise the shape is built as convex pieces, first for the
 * outline and then for the body. Without an outline cache both are built in `view.pieces`, so each
 * result must be used before the next build overwrites it.
 */
#include "engine/render/SpriteRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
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
    float grow = 1, fade = 1;
    if (pulsePeriod > 0) {
        const auto now = static_cast<float>(GetWorld().GetTime().time);
        // Runs from 0 to 1 and back over one period. With a period of 2 and an amount of 0.2, at
        // 0.5 seconds the phase is 0.5, giving a size of 1.1 and an alpha factor of 0.75; at 1
        // second they are 1.2 and 0.5.
        const float phase = 0.5f - 0.5f * std::cos(now / pulsePeriod * 6.2831853f);
        grow = 1 + pulseAmount * phase;
        fade = 1 - 0.5f * phase;
    }
    const auto faded = [fade](Color c) { return Color{c.r, c.g, c.b, c.a * fade}; };
    // The absolute values keep the size positive under a mirroring scale.
    const float w = size.x * std::fabs(scale.x) * grow, h = size.y * std::fabs(scale.y) * grow;
    if (w <= 0 || h <= 0) return;
    const Vector3 position = t.Position();
    const Quaternion rotation = t.Rotation();
    // The shape lies in the object's own plane, so perspective and rotation both apply to its outline.
    // Every outline point lies within the size, so finite sizes keep them finite.
    const WorldView::PlaneProjection project = view.ProjectPlane(position, rotation, std::isfinite(w) && std::isfinite(h));
    const UiRect local{-w * 0.5f, -h * 0.5f, w, h};

    if (const Sprite* picture = sprite.Get()) {
        const TextureId texture = view.textures.Resolve(*picture);
        // A picture that cannot be resolved draws nothing; there is no falling back to the shape.
        if (texture == kNoTexture) return;
        out.AddQuad({project({local.XMin(), local.YMin()}), project({local.XMax(), local.YMin()}),
                     project({local.XMax(), local.YMax()}), project({local.XMin(), local.YMax()})},
                    faded(color), texture, view.textures.UvOf(*picture, texture));
        return;
    }

    // The longer projected half-axis decides the segment count, so a stretched ellipse stays
    // smooth along its long side.
    const float radiusPixels = std::max((project({w * 0.5f, 0}) - project({0, 0})).Length(),
                                        (project({0, h * 0.5f}) - project({0, 0})).Length());
    const int segments = CircleSegments(radiusPixels);
    const float band = std::clamp(thickness, 0.0f, 1.0f) * std::min(w, h);
    // The shape in `r`; `inset` is how far `r` lies inside the full shape, so bands and corners keep their edges.
    const auto build = [&](const UiRect& r, float inset) -> const ConvexPieces& {
        const bool round = shape == SpriteShape::Circle || shape == SpriteShape::Ring || shape == SpriteShape::RoundedSquare;
        // A ring loses the inset at both its outer and inner edge, a rounded corner only once. For
        // a 1 by 1 ring with a band of 0.15 and an inset of 0.05, the body spans radii 0.40 to
        // 0.45 inside an outline spanning 0.35 to 0.50.
        const float parameter = shape == SpriteShape::Ring            ? std::max(0.0f, band - 2 * inset)
                                : shape == SpriteShape::RoundedSquare ? std::max(0.0f, band - inset)
                                                                      : 0.0f;
        const auto make = [&](ConvexPieces& pieces) {
            switch (shape) {
                case SpriteShape::Circle: pieces.AddEllipse(r, segments); break;
                case SpriteShape::Square: pieces.AddRect(r); break;
                case SpriteShape::Diamond: pieces.AddDiamond(r); break;
                case SpriteShape::Triangle: pieces.AddTriangle(r); break;
                case SpriteShape::Ring: pieces.AddRing(r, parameter, segments); break;
                case SpriteShape::RoundedSquare: pieces.AddRoundedRect(r, parameter, segments); break;
            }
        };
        // The key holds local geometry only, so objects of the same shape and size match wherever
        // they stand. Straight-sided shapes use 0 segments, so their size on screen does not split
        // them into separate entries.
        if (view.outlines)
            return view.outlines->Get({static_cast<std::int32_t>(shape), r.x, r.y, r.width, r.height, parameter,
                                       round ? segments : 0},
                                      make);
        view.pieces.Clear();
        make(view.pieces);
        return view.pieces;
    };
    // At most half the smaller side: a 1 by 0.4 shape with a width of 0.3 gets 0.2, which leaves
    // no inner height, and the outline colour alone fills it.
    const float edge = std::min(outlineWidth, std::min(w, h) * 0.5f);
    UiRect inner = local;
    if (edge > 0) {
        // This fills the whole shape, not just its rim, so a translucent `color` blends over the
        // outline colour.
        out.AddPieces(build(local, 0), faded(outlineColor), project);
        inner = {local.x + edge, local.y + edge, w - 2 * edge, h - 2 * edge};
        if (inner.width <= 0 || inner.height <= 0) return;
    }
    const ConvexPieces& shapePieces = build(inner, edge);
    if (!twoColor) {
        out.AddPieces(shapePieces, faded(color), project);
        return;
    }
    // Each half is cut from a copy, so a kept outline stays whole.
    ConvexPieces& pieces = view.pieces;
    ConvexPieces& half = view.spare;
    // Without a cache the outline already sits in `view.pieces` and needs no copy.
    if (&shapePieces != &pieces) pieces = shapePieces;
    // The second copy has to be taken before the first cut, which changes `pieces` in place.
    half = pieces;
    pieces.ClipHalfPlane({0, 0}, {-1, 0});
    half.ClipHalfPlane({0, 0}, {1, 0});
    out.AddPieces(pieces, faded(color), project);
    out.AddPieces(half, faded(secondColor), project);
}

void SpriteRenderer::Reflect(FieldVisitor& v) {
    ENGINE_FIELD(v, shape);
    ENGINE_FIELD(v, sprite);
    ENGINE_FIELD(v, color);
    ENGINE_FIELD(v, size);
    ENGINE_FIELD(v, twoColor);
    ENGINE_FIELD(v, secondColor);
    ENGINE_FIELD(v, thickness);
    ENGINE_FIELD(v, outlineWidth);
    ENGINE_FIELD(v, outlineColor);
    ENGINE_FIELD(v, pulseAmount);
    ENGINE_FIELD(v, pulsePeriod);
    ENGINE_FIELD(v, sortingOrder);
}

}  // namespace engine
