/*
 * Turns bullet colours into glyphs and rasterises those glyphs on the CPU. Draw maps each pixel
 * centre to glyph units, asks a shape function for the signed distance there, lets Paint turn the
 * distance into coverage, and blends one or two layers into straight-alpha bytes. Texture and
 * SpriteOf put caches in front of it, indexed by the Glyph value. Draw and Aspect hold no state
 * and must agree on the margin and pair offset, or shapes would be cut off at the picture's edge.
 */
#include "comfort/GlyphArt.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/RenderService.h"

namespace {

using engine::Vector2;

// Shapes are signed distances in glyph units (negative inside); a single glyph fits the square from -1 to 1.
constexpr float kOutline = 0.24f;
// How far the two glyphs of a mixed colour sit from its middle; they overlap a little.
constexpr float kPairOffset = 0.72f;
// 0.24 + 0.06 = 0.30, so a picture reaches 1.30 units up and down from its middle and the outline
// ends short of the border.
constexpr float kMargin = kOutline + 0.06f;

// Distance to the nearest edge, with the sign from an even-odd crossing count, so either winding
// and concave outlines such as the star work. Needs at least one vertex and no two equal
// neighbours, since each edge's squared length is a divisor.
float Polygon(Vector2 p, std::span<const Vector2> v) {
    const auto squared = [](Vector2 a) { return a.x * a.x + a.y * a.y; };
    float d = squared(p - v[0]);
    float s = 1;
    // j trails i by one and starts at the last vertex, which closes the outline.
    for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i++) {
        const Vector2 e = v[j] - v[i], w = p - v[i];
        // Clamping keeps the nearest point on the edge itself; beyond its ends the distance is to
        // a vertex.
        const float t = std::clamp((w.x * e.x + w.y * e.y) / (e.x * e.x + e.y * e.y), 0.0f, 1.0f);
        const Vector2 b{w.x - e.x * t, w.y - e.y * t};
        d = std::min(d, squared(b));
        // The edge counts when it spans the point's height and lies to one side of it. The >= and
        // < pair makes the span half-open, so a vertex level with the point is not counted twice.
        const bool c1 = p.y >= v[i].y, c2 = p.y < v[j].y, c3 = e.x * w.y > e.y * w.x;
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
    }
    // Squared distances were compared in the loop, so one root at the end is enough.
    return s * std::sqrt(d);
}

// Outside, the distance to the nearest side or corner; inside, minus the distance to the nearest
// side. For the square, (1, 0) gives qx = 0.26 and so 0.26, and the centre gives -0.74.
float Box(Vector2 p, float halfX, float halfY) {
    const float qx = std::fabs(p.x) - halfX, qy = std::fabs(p.y) - halfY;
    const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
    return outside + std::min(std::max(qx, qy), 0.0f);
}

float Disc(Vector2 p, Vector2 centre, float radius) { return (p - centre).Length() - radius; }

// The three primary shapes, drawn about the same size to the eye.
float Primary(Glyph glyph, Vector2 p) {
    switch (glyph) {
        case Glyph::Triangle: {
            static constexpr Vector2 v[] = {{0, 0.98f}, {-0.98f, -0.74f}, {0.98f, -0.74f}};
            return Polygon(p, v);
        }
        case Glyph::Square: return Box(p, 0.74f, 0.74f);
        default: return Disc(p, {0, 0}, 0.84f);
    }
}

float Single(Glyph glyph, Vector2 p) {
    switch (glyph) {
        case Glyph::Star: {
            // Built once, on first use. Ten vertices alternate between radius 1 and 0.44 in steps
            // of 36 degrees from straight up; the 0.06 shift balances the top point against the
            // two shorter-reaching lower ones.
            static const auto star = [] {
                std::array<Vector2, 10> v{};
                for (int i = 0; i < 10; ++i) {
                    const float r = i % 2 == 0 ? 1.0f : 0.44f;
                    const float a = 1.5707963f + static_cast<float>(i) * 0.62831853f;
                    v[static_cast<std::size_t>(i)] = {r * std::cos(a), r * std::sin(a) - 0.06f};
                }
                return v;
            }();
            return Polygon(p, star);
        }
        case Glyph::Diamond: {
            static constexpr Vector2 v[] = {{0, 1}, {-0.8f, 0}, {0, -1}, {0.8f, 0}};
            return Polygon(p, v);
        }
        case Glyph::Cross: {
            // Turns the point by 45 degrees, so two upright bars come out as diagonals; the second
            // bar is the first with its axes swapped.
            const float c = 0.70710678f;
            const Vector2 a{(p.x + p.y) * c, (p.y - p.x) * c};
            return std::min(Box(a, 1.0f, 0.26f), Box({a.y, a.x}, 1.0f, 0.26f));
        }
        case Glyph::Dots:
            // The minimum is the union of the dots. Their outlines flow together where they meet
            // instead of one covering another dot's fill.
            return std::min({Disc(p, {0, 0.52f}, 0.38f), Disc(p, {-0.56f, -0.42f}, 0.38f),
                             Disc(p, {0.56f, -0.42f}, 0.38f)});
        // Primary draws a disc for whatever it does not list, so None and the mixed glyphs must be
        // sorted out before this call, as Draw does.
        default: return Primary(glyph, p);
    }
}

// Both are primary shapes; Draw puts the front one on the left and on top.
struct Pair {
    Glyph front, back;
};

// Leaves `out` untouched when the glyph is not a mixed one.
bool PairOf(Glyph glyph, Pair& out) {
    switch (glyph) {
        case Glyph::TriangleCircle: out = {Glyph::Triangle, Glyph::Circle}; return true;
        case Glyph::TriangleSquare: out = {Glyph::Triangle, Glyph::Square}; return true;
        case Glyph::SquareCircle: out = {Glyph::Square, Glyph::Circle}; return true;
        default: return false;
    }
}

// One layer's colour at a point: the dark fill inside, the light outline around it, `pixel` glyph
// units of soft edge.
struct Layer {
    float alpha, fill;
};
// Coverage is 0.5 exactly on an edge and runs from 1 to 0 across one pixel. Alpha uses the edge
// moved out by the outline, so it is never below fill.
Layer Paint(float distance, float pixel) {
    const auto cover = [pixel](float d) { return std::clamp(0.5f - d / pixel, 0.0f, 1.0f); };
    return {cover(distance - kOutline), cover(distance)};
}

}  // namespace

// A special kind shares its colour's glyph, and a value not listed ends as None.
Glyph GlyphOf(BulletColors color) {
    switch (color) {
        case BulletColors::Red:
        case BulletColors::EXR: return Glyph::Triangle;
        case BulletColors::Green:
        case BulletColors::EXG: return Glyph::Square;
        case BulletColors::Blue:
        case BulletColors::EXB: return Glyph::Circle;
        case BulletColors::Purple:
        case BulletColors::EXP: return Glyph::TriangleCircle;
        case BulletColors::Yellow:
        case BulletColors::EXY: return Glyph::TriangleSquare;
        case BulletColors::LightBlue:
        case BulletColors::EXL: return Glyph::SquareCircle;
        case BulletColors::White: return Glyph::Star;
    }
    return Glyph::None;
}

// Relies on the order of BulletColors: EXR must stay the first special kind, with no ordinary
// colour after it.
bool IsSpecialColor(BulletColors color) {
    return static_cast<int>(color) >= static_cast<int>(BulletColors::EXR);
}

// A single glyph gives 1.3 / 1.3 = 1, a pair 2.02 / 1.3, about 1.55; at 96 pixels high a pair is
// 149 wide.
float GlyphArt::Aspect(Glyph glyph) {
    Pair pair{};
    const float halfWidth = (PairOf(glyph, pair) ? 1 + kPairOffset : 1) + kMargin;
    return halfWidth / (1 + kMargin);
}

engine::PixelImage GlyphArt::Draw(Glyph glyph, int height) {
    engine::PixelImage image;
    image.height = std::max(1, height);
    image.width = std::max(1, static_cast<int>(std::lround(static_cast<float>(image.height) * Aspect(glyph))));
    // Zero bytes are fully transparent, so None yields a blank picture of the normal size.
    image.rgba.assign(static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4, 0);
    if (glyph == Glyph::None) return image;
    // Glyph units per pixel, taken from the height and used on both axes to keep shapes
    // undistorted.
    const float pixel = 2 * (1 + kMargin) / static_cast<float>(image.height);
    Pair pair{};
    const bool paired = PairOf(glyph, pair);
    // The field's background colour and the palette's white: the dark fill keeps at least 6:1 against
    // every colour of the palette, and the light edge shows the shape where the glyph overhangs the field.
    constexpr float kDark[3] = {13 / 255.0f, 15 / 255.0f, 23 / 255.0f};
    constexpr float kLight[3] = {242 / 255.0f, 244 / 255.0f, 248 / 255.0f};
    for (int row = 0; row < image.height; ++row) {
        for (int column = 0; column < image.width; ++column) {
            // Samples at pixel centres with the origin in the middle; y is flipped because row 0
            // is the top.
            const Vector2 p{(static_cast<float>(column) + 0.5f - 0.5f * static_cast<float>(image.width)) * pixel,
                            (0.5f * static_cast<float>(image.height) - static_cast<float>(row) - 0.5f) * pixel};
            // A mixed colour: the back parent first, the front one over it with its own outline.
            Layer layers[2] = {};
            int count = 0;
            if (paired) {
                // Subtracting the offset from the point moves the shape to the right, adding it
                // moves it to the left.
                layers[count++] = Paint(Primary(pair.back, {p.x - kPairOffset, p.y}), pixel);
                layers[count++] = Paint(Primary(pair.front, {p.x + kPairOffset, p.y}), pixel);
            } else {
                layers[count++] = Paint(Single(glyph, p), pixel);
            }
            float rgb[3] = {0, 0, 0}, alpha = 0;
            for (int i = 0; i < count; ++i) {
                const Layer& l = layers[i];
                for (int k = 0; k < 3; ++k) {
                    // Fill over alpha is the dark share of this layer's own colour; the floor
                    // avoids dividing by zero where the layer is absent.
                    const float c = kLight[k] + (kDark[k] - kLight[k]) * (l.fill / std::max(l.alpha, 1e-6f));
                    // Accumulates premultiplied colour, the new layer over what is already there.
                    rgb[k] = c * l.alpha + rgb[k] * (1 - l.alpha);
                }
                alpha = l.alpha + alpha * (1 - l.alpha);
            }
            std::uint8_t* out = &image.rgba[(static_cast<std::size_t>(row) * static_cast<std::size_t>(image.width) +
                                             static_cast<std::size_t>(column)) * 4];
            // Divides the alpha back out for straight colour; fully clear pixels become black.
            for (int k = 0; k < 3; ++k)
                out[k] = static_cast<std::uint8_t>(std::lround(std::clamp(alpha > 0 ? rgb[k] / alpha : 0.0f, 0.0f, 1.0f) * 255));
            out[3] = static_cast<std::uint8_t>(std::lround(alpha * 255));
        }
    }
    return image;
}

engine::TextureId GlyphArt::Texture(Glyph glyph) {
    const auto index = static_cast<std::size_t>(glyph);
    if (glyph == Glyph::None || index >= kGlyphCount) return engine::kNoTexture;
    // kNoTexture also marks a slot not filled yet, so each picture is drawn and uploaded on first
    // request only.
    if (textures_[index] == engine::kNoTexture)
        textures_[index] = engine::RenderService::Of(world_).Textures().Create(Draw(glyph, kPictureHeight),
                                                                        "glyph " + std::to_string(index));
    return textures_[index];
}

engine::Sprite& GlyphArt::SpriteOf(Glyph glyph) {
    const auto index = std::min(static_cast<std::size_t>(glyph), kGlyphCount - 1);
    // The texture is looked up just once, when the sprite is made; None gets a sprite without a
    // texture.
    if (!sprites_[index]) {
        sprites_[index] = std::make_unique<engine::Sprite>();
        sprites_[index]->textureId = Texture(glyph);
    }
    return *sprites_[index];
}
