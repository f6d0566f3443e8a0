#include "engine/render/ConvexPieces.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {
namespace {

// One Sutherland-Hodgman step: the part of a convex polygon on the kept side of a line.
void ClipPolygon(std::span<const Vector2> in, Vector2 point, Vector2 normal, std::vector<Vector2>& out) {
    out.clear();
    const std::size_t n = in.size();
    for (std::size_t i = 0; i < n; ++i) {
        const Vector2 a = in[i], b = in[(i + 1) % n];
        const float da = Vector2::Dot(a - point, normal), db = Vector2::Dot(b - point, normal);
        if (da >= 0) out.push_back(a);
        if ((da >= 0) != (db >= 0)) out.push_back(a + (b - a) * (da / (da - db)));
    }
}

Vector2 Direction(float degrees) { return {std::cos(degrees * kDeg2Rad), std::sin(degrees * kDeg2Rad)}; }

// The most points on a circle that are worked out ahead (CircleSegments' most).
constexpr int kTabledSegments = 96;

Vector2 CircleDirection(int i, int segments) {
    return Direction(360.0f * static_cast<float>(i) / static_cast<float>(segments));
}

// The points 0 to `segments` (the first again) of a circle of `segments` points, CircleDirection's
// figures, from tables made once for the usual counts; null for other counts.
const Vector2* CircleRow(int segments) {
    if (segments < 1 || segments > kTabledSegments) return nullptr;
    // Row n holds the n + 1 points of a circle of n, one row after another.
    static const std::vector<Vector2> table = [] {
        std::vector<Vector2> points;
        for (int n = 1; n <= kTabledSegments; ++n)
            for (int k = 0; k <= n; ++k) points.push_back(CircleDirection(k, n));
        return points;
    }();
    // Rows 1 to n - 1 hold 2 + 3 + ... + n points.
    return table.data() + (segments - 1) * (segments + 2) / 2;
}

// The most points on a corner that are worked out ahead (a quarter of CircleSegments' most).
constexpr int kTabledCornerPoints = kTabledSegments / 4;

// Point i, 0 to perCorner, of the quarter circle of rounded corner `corner` (0 to 3), which starts
// `corner` times 90 degrees past -90.
Vector2 CornerDirection(int corner, int i, int perCorner) {
    const float start = -90.0f + 90.0f * static_cast<float>(corner);
    return Direction(start + 90.0f * static_cast<float>(i) / static_cast<float>(perCorner));
}

// The points of the four corners of `perCorner` steps, corner after corner (perCorner + 1 each),
// CornerDirection's figures, from tables made once for the usual counts; null for other counts.
const Vector2* CornerRow(int perCorner) {
    if (perCorner < 1 || perCorner > kTabledCornerPoints) return nullptr;
    // Row n holds the 4 (n + 1) points of corners of n, one row after another.
    static const std::vector<Vector2> table = [] {
        std::vector<Vector2> points;
        for (int n = 1; n <= kTabledCornerPoints; ++n)
            for (int c = 0; c < 4; ++c)
                for (int k = 0; k <= n; ++k) points.push_back(CornerDirection(c, k, n));
        return points;
    }();
    // Rows 1 to n - 1 hold 4 (2 + 3 + ... + n) points.
    return table.data() + 4 * ((perCorner - 1) * (perCorner + 2) / 2);
}

}  // namespace

void ConvexPieces::Clear() {
    points_.clear();
    ends_.clear();
}

std::span<const Vector2> ConvexPieces::Piece(int index) const {
    const std::uint32_t end = ends_[static_cast<std::size_t>(index)];
    const std::uint32_t begin = index == 0 ? 0 : ends_[static_cast<std::size_t>(index) - 1];
    return {points_.data() + begin, end - begin};
}

void ConvexPieces::End() {
    // Fewer than three points cover nothing.
    if (points_.size() - begin_ < 3) points_.resize(begin_);
    else ends_.push_back(static_cast<std::uint32_t>(points_.size()));
}

void ConvexPieces::AddRect(const UiRect& r) {
    Begin();
    Add({r.XMin(), r.YMin()});
    Add({r.XMax(), r.YMin()});
    Add({r.XMax(), r.YMax()});
    Add({r.XMin(), r.YMax()});
    End();
}

void ConvexPieces::AddRoundedRect(const UiRect& r, float radius, int segments) {
    radius = std::clamp(radius, 0.0f, std::min(r.width, r.height) * 0.5f);
    if (radius <= 0) {
        AddRect(r);
        return;
    }
    const int perCorner = std::max(1, segments / 4);
    const Vector2 centres[4] = {{r.XMax() - radius, r.YMin() + radius},
                                {r.XMax() - radius, r.YMax() - radius},
                                {r.XMin() + radius, r.YMax() - radius},
                                {r.XMin() + radius, r.YMin() + radius}};
    const Vector2* row = CornerRow(perCorner);
    Begin();
    for (int corner = 0; corner < 4; ++corner)
        for (int i = 0; i <= perCorner; ++i)
            Add(centres[corner] + (row ? *row++ : CornerDirection(corner, i, perCorner)) * radius);
    End();
}

void ConvexPieces::AddEllipse(const UiRect& r, int segments) {
    const Vector2 c = r.Center();
    const Vector2* row = CircleRow(segments);
    Begin();
    for (int i = 0; i < segments; ++i) {
        const Vector2 d = row ? row[i] : CircleDirection(i, segments);
        Add({c.x + d.x * r.width * 0.5f, c.y + d.y * r.height * 0.5f});
    }
    End();
}

void ConvexPieces::AddTriangle(const UiRect& r) {
    Begin();
    Add({r.XMin(), r.YMin()});
    Add({r.XMax(), r.YMin()});
    Add({r.x + r.width * 0.5f, r.YMax()});
    End();
}

void ConvexPieces::AddDiamond(const UiRect& r) {
    const Vector2 c = r.Center();
    Begin();
    Add({c.x, r.YMin()});
    Add({r.XMax(), c.y});
    Add({c.x, r.YMax()});
    Add({r.XMin(), c.y});
    End();
}

void ConvexPieces::AddRing(const UiRect& r, float thickness, int segments) {
    const Vector2 c = r.Center();
    const Vector2 outer{r.width * 0.5f, r.height * 0.5f};
    const Vector2 inner{std::max(0.0f, outer.x - thickness), std::max(0.0f, outer.y - thickness)};
    // One quad per segment: the band is not convex, each of its pieces is.
    const Vector2* row = CircleRow(segments);
    for (int i = 0; i < segments; ++i) {
        const Vector2 d0 = row ? row[i] : CircleDirection(i, segments);
        const Vector2 d1 = row ? row[i + 1] : CircleDirection(i + 1, segments);
        Begin();
        Add({c.x + d0.x * inner.x, c.y + d0.y * inner.y});
        Add({c.x + d0.x * outer.x, c.y + d0.y * outer.y});
        Add({c.x + d1.x * outer.x, c.y + d1.y * outer.y});
        Add({c.x + d1.x * inner.x, c.y + d1.y * inner.y});
        End();
    }
}

void ConvexPieces::ClipHalfPlane(Vector2 point, Vector2 normal) {
    clippedPoints_.clear();
    clippedEnds_.clear();
    for (int i = 0; i < Count(); ++i) {
        ClipPolygon(Piece(i), point, normal, scratchOut_);
        if (scratchOut_.size() < 3) continue;
        clippedPoints_.insert(clippedPoints_.end(), scratchOut_.begin(), scratchOut_.end());
        clippedEnds_.push_back(static_cast<std::uint32_t>(clippedPoints_.size()));
    }
    points_.swap(clippedPoints_);
    ends_.swap(clippedEnds_);
}

void ConvexPieces::AppendIntersection(std::span<const Vector2> polygon, ConvexPieces& out) const {
    auto& in = out.scratchIn_;
    auto& clipped = out.scratchOut_;
    for (int i = 0; i < Count(); ++i) {
        const std::span<const Vector2> piece = Piece(i);
        in.assign(piece.begin(), piece.end());
        for (std::size_t e = 0; e < polygon.size() && in.size() >= 3; ++e) {
            const Vector2 a = polygon[e], b = polygon[(e + 1) % polygon.size()];
            // Inside a counter-clockwise polygon is to the left of each edge.
            ClipPolygon(in, a, {-(b.y - a.y), b.x - a.x}, clipped);
            in.swap(clipped);
        }
        out.Begin();
        for (const Vector2 p : in) out.Add(p);
        out.End();
    }
}

void ConvexPieces::Swap(ConvexPieces& other) {
    points_.swap(other.points_);
    ends_.swap(other.ends_);
}

void ApplyFill(ConvexPieces& pieces, const UiRect& r, const FillSpec& fill, ConvexPieces& scratch) {
    const float amount = std::clamp(fill.amount, 0.0f, 1.0f);
    if (amount >= 1) return;
    if (amount <= 0) {
        pieces.Clear();
        return;
    }
    if (fill.method == 0) {
        if (fill.origin == 1) pieces.ClipHalfPlane({r.XMax() - r.width * amount, 0}, {1, 0});
        else pieces.ClipHalfPlane({r.XMin() + r.width * amount, 0}, {-1, 0});
        return;
    }
    if (fill.method == 1) {
        if (fill.origin == 1) pieces.ClipHalfPlane({0, r.YMax() - r.height * amount}, {0, 1});
        else pieces.ClipHalfPlane({0, r.YMin() + r.height * amount}, {0, -1});
        return;
    }
    // Radial fills sweep around a centre from a start direction (degrees, y up).
    Vector2 centre = r.Center();
    float inward = 90, total = 360;
    const int origin = ((fill.origin % 4) + 4) % 4;
    if (fill.method == 2) {
        // Corners: bottom left, top left, top right, bottom right.
        const Vector2 corners[4] = {r.Min(), {r.XMin(), r.YMax()}, r.Max(), {r.XMax(), r.YMin()}};
        const float diagonals[4] = {45, -45, -135, 135};
        centre = corners[origin];
        inward = diagonals[origin];
        total = 90;
    } else if (fill.method == 3) {
        // Edges: bottom, left, top, right; the half disc stands on the edge's midpoint.
        const Vector2 edges[4] = {{r.Center().x, r.YMin()}, {r.XMin(), r.Center().y}, {r.Center().x, r.YMax()},
                                  {r.XMax(), r.Center().y}};
        const float normals[4] = {90, 0, -90, 180};
        centre = edges[origin];
        inward = normals[origin];
        total = 180;
    } else {
        // Start directions: bottom, right, top, left.
        const float starts[4] = {-90, 0, 90, 180};
        inward = starts[origin] + (fill.clockwise ? -180.0f : 180.0f);
    }
    const float start = inward + (fill.clockwise ? total * 0.5f : -total * 0.5f);
    const float sweep = total * amount * (fill.clockwise ? -1.0f : 1.0f);
    // Sectors of at most 90 degrees with chords that stay outside the rectangle.
    const float radius = 2.0f * std::sqrt(r.width * r.width + r.height * r.height) + 1.0f;
    const int steps = std::max(1, static_cast<int>(std::ceil(std::fabs(sweep) / 90.0f)));
    scratch.Clear();
    for (int i = 0; i < steps; ++i) {
        float a0 = start + sweep * static_cast<float>(i) / static_cast<float>(steps);
        float a1 = start + sweep * static_cast<float>(i + 1) / static_cast<float>(steps);
        if (a1 < a0) std::swap(a0, a1);
        const Vector2 sector[3] = {centre, centre + Direction(a0) * radius, centre + Direction(a1) * radius};
        pieces.AppendIntersection(sector, scratch);
    }
    pieces.Swap(scratch);
}

std::size_t OutlineCache::Slot(const Key& key) {
    std::uint32_t words[sizeof(Key) / 4];
    std::memcpy(words, &key, sizeof key);
    std::uint32_t hash = 0;
    for (const std::uint32_t w : words) hash = (hash ^ w) * 0x9e3779b1u;
    return (hash >> 16) % kSlots;
}

int CircleSegments(float radiusPixels) { return std::clamp(static_cast<int>(radiusPixels * 0.6f), 12, 96); }

}  // namespace engine
