// Shapes as sets of convex polygons for the renderer: the outlines of the built-in shapes, cut by half-planes (fills, split colours) and by fill sectors.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/UiRect.h"

namespace engine {

// Counter-clockwise convex polygons in one flat list; buffers keep their capacity across Clear,
// so a frame of drawing reuses them.
class ConvexPieces {
public:
    void Clear();
    int Count() const { return static_cast<int>(ends_.size()); }
    // The points of every piece together.
    std::size_t PointCount() const { return ends_.empty() ? 0 : ends_.back(); }
    std::span<const Vector2> Piece(int index) const;

    // Pieces of the built-in shapes in a rectangle. `segments` is the number of points on a full circle.
    void AddRect(const UiRect& r);
    // Corners of `radius` (clamped to half the shorter side).
    void AddRoundedRect(const UiRect& r, float radius, int segments);
    void AddEllipse(const UiRect& r, int segments);
    // Apex at the top centre, base along the bottom edge.
    void AddTriangle(const UiRect& r);
    // Corners at the middle of each edge.
    void AddDiamond(const UiRect& r);
    // The band between the ellipse of `r` and the one `thickness` further in on every side.
    void AddRing(const UiRect& r, float thickness, int segments);

    // Keeps the part of every piece where Dot(p - point, normal) >= 0.
    void ClipHalfPlane(Vector2 point, Vector2 normal);
    // Appends to `out` the part of every piece inside the convex counter-clockwise `polygon`.
    void AppendIntersection(std::span<const Vector2> polygon, ConvexPieces& out) const;
    void Swap(ConvexPieces& other);

private:
    void Begin() { begin_ = static_cast<std::uint32_t>(points_.size()); }
    void End();
    void Add(Vector2 p) { points_.push_back(p); }

    std::vector<Vector2> points_;
    std::vector<std::uint32_t> ends_;
    std::uint32_t begin_ = 0;
    std::vector<Vector2> scratchIn_, scratchOut_;
    std::vector<Vector2> clippedPoints_;
    std::vector<std::uint32_t> clippedEnds_;
};

// Outlines kept by what they were built from, so a field of objects of a few sizes builds each
// outline once: a key's outline is built when first asked for, and again only after another key
// took its place.
class OutlineCache {
public:
    // Compared bit for bit. Fields a shape does not use stay 0.
    struct Key {
        std::int32_t shape = 0;
        float x = 0, y = 0, width = 0, height = 0, parameter = 0;
        std::int32_t segments = 0;
    };
    // The outline `build` makes for `key` (into the empty pieces it is given); it stays valid until the next call.
    template <class Build>
    const ConvexPieces& Get(const Key& key, Build build) {
        Entry& entry = entries_[Slot(key)];
        if (!entry.filled || std::memcmp(&entry.key, &key, sizeof key) != 0) {
            entry.key = key;
            entry.filled = true;
            entry.pieces.Clear();
            build(entry.pieces);
        }
        return entry.pieces;
    }

private:
    static_assert(sizeof(Key) == 7 * 4, "a key has no padding, so its bytes compare");
    static constexpr std::size_t kSlots = 64;
    struct Entry {
        Key key;
        bool filled = false;
        ConvexPieces pieces;
    };
    static std::size_t Slot(const Key& key);
    std::array<Entry, kSlots> entries_;
};

// Where the filled part of a partly filled image lies.
struct FillSpec {
    // 0 Horizontal, 1 Vertical, 2 Radial90, 3 Radial180, 4 Radial360 (the order of FillMethod).
    int method = 4;
    int origin = 0;
    bool clockwise = true;
    float amount = 1;
};

// Cuts `pieces`, drawn in `rect`, down to the filled part; `scratch` is working space.
void ApplyFill(ConvexPieces& pieces, const UiRect& rect, const FillSpec& fill, ConvexPieces& scratch);

// Points on a full circle for a radius in pixels: enough that edges stay smooth, few for dots.
int CircleSegments(float radiusPixels);

}  // namespace engine
