// An axis-aligned rectangle (canvas units or screen pixels, y up) and the padding of layout groups.
#pragma once

#include <algorithm>
#include <cstdint>

#include "engine/core/Math.h"
#include "engine/core/Reflect.h"

namespace engine {

struct UiRect {
    float x = 0, y = 0, width = 0, height = 0;

    constexpr float XMin() const { return x; }
    constexpr float YMin() const { return y; }
    constexpr float XMax() const { return x + width; }
    constexpr float YMax() const { return y + height; }
    constexpr Vector2 Min() const { return {x, y}; }
    constexpr Vector2 Max() const { return {x + width, y + height}; }
    constexpr Vector2 Size() const { return {width, height}; }
    constexpr Vector2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    // Edges count as inside, so a touch exactly on a border still hits.
    constexpr bool Contains(Vector2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
    constexpr bool operator==(const UiRect&) const = default;

    static UiRect Intersect(const UiRect& a, const UiRect& b) {
        const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
        const float x1 = std::min(a.XMax(), b.XMax()), y1 = std::min(a.YMax(), b.YMax());
        return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
    }
};

// Inner margins of a layout group in canvas units.
struct RectOffset {
    std::int32_t left = 0, right = 0, top = 0, bottom = 0;

    void Reflect(FieldVisitor& v) {
        ENGINE_FIELD(v, left);
        ENGINE_FIELD(v, right);
        ENGINE_FIELD(v, top);
        ENGINE_FIELD(v, bottom);
    }
};

// Where content sits inside a rectangle; also the alignment of text.
enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

template <>
struct EnumTraits<TextAnchor> {
    static const EnumInfo& Info();
};

// 0 left / 0.5 centre / 1 right, and 0 bottom / 0.5 middle / 1 top.
inline Vector2 AnchorFraction(TextAnchor a) {
    const int i = static_cast<int>(a);
    return {static_cast<float>(i % 3) * 0.5f, 1.0f - static_cast<float>(i / 3) * 0.5f};
}

}  // namespace engine
