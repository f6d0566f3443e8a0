/*
 * Draws small white pictures from formulas and gives one to a particle system.
 * ParticleSprite::Awake asks the world's EffectPictures for a sprite; Get returns the stored one
 * or builds it by sampling Coverage over the pixel grid, and Coverage passes each point to one
 * shape function. Those functions share a square from -1 to 1 with y up and return an opacity from
 * 0 to 1. Sprites stay in sprites_, so systems using the same picture share one texture.
 */
#include "effects/ParticleSprite.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderService.h"

namespace {

using engine::kPi;

float Length(float x, float y) { return std::sqrt(x * x + y * y); }

// Distance from (x, y) to the segment from (ax, ay) to (bx, by).
float Segment(float x, float y, float ax, float ay, float bx, float by) {
    const float dx = bx - ax, dy = by - ay;
    // t is how far along the segment the nearest point lies; the clamp stops it at the ends, which
    // gives strokes round caps. The ends must differ, as the squared length is the divisor.
    const float t = std::clamp(((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
    return Length(x - ax - t * dx, y - ay - t * dy);
}

bool InEllipse(float x, float y, float cx, float cy, float rx, float ry) {
    const float u = (x - cx) / rx, v = (y - cy) / ry;
    return u * u + v * v < 1;
}

// Inside the triangle a, b, c (either winding).
bool InTriangle(float x, float y, float ax, float ay, float bx, float by, float cx, float cy) {
    // The sign of side tells which side of the line from p to q the point is on. Inside, all three
    // signs agree; a zero, for a point on an edge, fits either case.
    const auto side = [&](float px, float py, float qx, float qy) { return (qx - px) * (y - py) - (qy - py) * (x - px); };
    const float d1 = side(ax, ay, bx, by), d2 = side(bx, by, cx, cy), d3 = side(cx, cy, ax, ay);
    return (d1 >= 0 && d2 >= 0 && d3 >= 0) || (d1 <= 0 && d2 <= 0 && d3 <= 0);
}

float Heart(float x, float y) {
    const float u = x * 1.18f, v = y * 1.18f + 0.18f;
    const float a = u * u + v * v - 1;
    // On the middle line u is 0 and the test becomes |v| < 1, so there the heart runs from y = -1
    // to about 0.69.
    return a * a * a - u * u * v * v * v < 0 ? 1.0f : 0.0f;
}

float Snowflake(float x, float y) {
    const float r = Length(x, y);
    if (r > 0.97f) return 0;
    // Fold into one arm of six, mirrored about the arm.
    float a = std::atan2(y, x);
    const float sector = kPi / 3;
    // Adding 6.5 sectors makes the angle positive for fmod and centres each sector on its arm. An
    // angle of 70 degrees becomes 460, then 40, then 10 off the arm; 50 degrees gives -10, which
    // fabs mirrors onto the same point.
    a = std::fmod(a + sector * 6.5f, sector) - sector / 2;
    const float px = r * std::cos(std::fabs(a)), py = r * std::sin(std::fabs(a));
    const float c = std::cos(kPi / 3), s = std::sin(kPi / 3);
    float d = Segment(px, py, 0, 0, 0.9f, 0);
    d = std::min(d, Segment(px, py, 0.42f, 0, 0.42f + 0.3f * c, 0.3f * s));
    d = std::min(d, Segment(px, py, 0.66f, 0, 0.66f + 0.2f * c, 0.2f * s));
    if (r < 0.16f) return 1;
    return d < 0.075f ? 1.0f : 0.0f;
}

float Leaf(float x, float y) {
    // Turned 45 degrees: a lens between two circles, a stem and a paler middle vein.
    const float c = std::cos(kPi / 4), s = std::sin(kPi / 4);
    const float u = x * c + y * s, v = -x * s + y * c;
    const bool lens = Length(u, v - 0.55f) < 1.0f && Length(u, v + 0.55f) < 1.0f && u < 0.8f;
    // The stem is tested before the lens because its outer end lies outside the lens and would be
    // dropped.
    if (Segment(u, v, -0.95f, 0, -0.7f, 0) < 0.06f) return 1;
    if (!lens) return 0;
    return std::fabs(v) < 0.035f && u > -0.7f && u < 0.65f ? 0.45f : 1.0f;
}

float Pinwheel(float x, float y) {
    const float r = Length(x, y);
    if (r < 0.12f) return 1;
    if (r > 0.97f) return 0;
    // Four blades, each a curved spike whose trailing half is a shade darker, as folded paper.
    float a = std::atan2(y, x);
    const float quarter = kPi / 2;
    a = std::fmod(a + quarter * 8, quarter);
    // Blades narrow outward: at r = 0.5 the edge is about 51 degrees, so the first 25 are solid,
    // the next 25 shaded and the rest of the quarter clear.
    const float edge = quarter * 0.78f * (1 - 0.55f * r);
    if (a > edge) return 0;
    return a < edge * 0.5f ? 1.0f : 0.62f;
}

float Pumpkin(float x, float y) {
    if (y > 0.55f && y < 0.92f && x > -0.1f && x < 0.12f) return 1;
    const bool body = InEllipse(x, y, -0.42f, -0.05f, 0.5f, 0.6f) || InEllipse(x, y, 0.42f, -0.05f, 0.5f, 0.6f) ||
                      InEllipse(x, y, 0, -0.05f, 0.52f, 0.66f);
    if (!body) return 0;
    // Carved face: two eyes and a toothed grin.
    if (InTriangle(x, y, -0.5f, 0.02f, -0.14f, 0.02f, -0.32f, 0.3f)) return 0;
    if (InTriangle(x, y, 0.5f, 0.02f, 0.14f, 0.02f, 0.32f, 0.3f)) return 0;
    // The cosine moves the upper limit of the mouth between y = -0.29 and -0.19, which forms the
    // teeth.
    const bool mouth = InEllipse(x, y, 0, -0.3f, 0.55f, 0.2f) && y < -0.24f + 0.05f * std::cos(x * 18);
    return mouth ? 0.0f : 1.0f;
}

float Bat(float x, float y) {
    const float ax = std::fabs(x);
    if (InEllipse(x, y, 0, -0.02f, 0.16f, 0.3f)) return 1;
    // Ears.
    if (InTriangle(ax, y, 0.03f, 0.18f, 0.14f, 0.18f, 0.12f, 0.4f)) return 1;
    if (ax > 0.97f) return 0;
    // Wings: a rising top edge and a scalloped lower edge.
    const float top = 0.1f + 0.32f * ax - 0.18f * ax * ax;
    // The sine is zero about every 0.34 of ax, so each wing gets nearly three arches, each raising
    // the lower edge by up to 0.16.
    const float scallop = 0.16f * std::fabs(std::sin(ax * 3.4f * kPi / 1.0f / 1.15f));
    const float bottom = -0.28f + 0.34f * ax + scallop;
    return y < top && y > bottom ? 1.0f : 0.0f;
}

float Moon(float x, float y) {
    return Length(x, y) < 0.9f && Length(x - 0.38f, y - 0.22f) > 0.72f ? 1.0f : 0.0f;
}

float Bubble(float x, float y) {
    const float r = Length(x, y);
    if (r > 0.94f) return 0;
    if (Length(x + 0.36f, y - 0.36f) < 0.17f) return 0.95f;
    if (r > 0.8f) return 1;
    // A clear film, a little denser toward its rim.
    return 0.12f + 0.3f * r * r;
}

float Sparkle(float x, float y) {
    // Four long points with a soft halo.
    const float ax = std::fabs(x), ay = std::fabs(y);
    // The square roots pull the sides inward: the star reaches about 0.90 along an axis but only
    // about 0.23 in both x and y on a diagonal.
    const float star = std::pow(ax, 0.5f) + std::pow(ay, 0.5f) < 0.95f ? 1.0f : 0.0f;
    const float halo = std::max(0.0f, 1 - Length(x, y) / 0.55f);
    return std::max(star, halo * halo * 0.6f);
}

float Shard(float x, float y) {
    // A long splinter for explosion debris.
    return InTriangle(x, y, -0.95f, -0.12f, -0.95f, 0.12f, 0.95f, 0) ? 1.0f : 0.0f;
}

float Glow(float x, float y) {
    const float t = std::max(0.0f, 1 - Length(x, y));
    return t * t * (3 - 2 * t);
}

}  // namespace

const engine::EnumInfo& engine::EnumTraits<EffectPicture>::Info() {
    // The numbers must match the enum, since Get looks up the texture name by value. A new picture
    // also needs a case in Coverage, and Shard must stay last because kCount is taken from it.
    static constexpr EnumValue values[] = {
        {"Glow", 0},     {"Sparkle", 1}, {"Heart", 2}, {"Snowflake", 3}, {"Leaf", 4},  {"Pinwheel", 5},
        {"Pumpkin", 6},  {"Bat", 7},     {"Moon", 8},  {"Bubble", 9},    {"Shard", 10},
    };
    static const EnumInfo info{"EffectPicture", values};
    return info;
}

float EffectPictures::Coverage(EffectPicture picture, float x, float y) {
    switch (picture) {
        case EffectPicture::Glow: return Glow(x, y);
        case EffectPicture::Sparkle: return Sparkle(x, y);
        case EffectPicture::Heart: return Heart(x, y);
        case EffectPicture::Snowflake: return Snowflake(x, y);
        case EffectPicture::Leaf: return Leaf(x, y);
        case EffectPicture::Pinwheel: return Pinwheel(x, y);
        case EffectPicture::Pumpkin: return Pumpkin(x, y);
        case EffectPicture::Bat: return Bat(x, y);
        case EffectPicture::Moon: return Moon(x, y);
        case EffectPicture::Bubble: return Bubble(x, y);
        case EffectPicture::Shard: return Shard(x, y);
    }
    return 0;
}

engine::Sprite& EffectPictures::Get(EffectPicture picture) {
    const auto index = static_cast<std::size_t>(std::clamp(static_cast<int>(picture), 0, kCount - 1));
    // Drawing takes 64 * 64 * 16 = 65536 calls to Coverage, so a finished picture is reused.
    if (sprites_[index]) return *sprites_[index];
    // Four by four samples a pixel smooth the edges; the colour stays white so the tint is exact.
    constexpr int kSamples = 4;
    engine::PixelImage image{kSize, kSize, std::vector<std::uint8_t>(static_cast<std::size_t>(kSize * kSize * 4))};
    for (int row = 0; row < kSize; ++row) {
        for (int col = 0; col < kSize; ++col) {
            float sum = 0;
            for (int sy = 0; sy < kSamples; ++sy)
                for (int sx = 0; sx < kSamples; ++sx) {
                    // Samples sit at the centres of their cells: the first x is 0.125 / 64 * 2 -
                    // 1, about -0.996, and the last about 0.996, which keeps the picture centred.
                    const float x = (static_cast<float>(col) + (static_cast<float>(sx) + 0.5f) / kSamples) / kSize * 2 - 1;
                    // Rows run top first; y runs up.
                    const float y = 1 - (static_cast<float>(row) + (static_cast<float>(sy) + 0.5f) / kSamples) / kSize * 2;
                    sum += Coverage(picture, x, y);
                }
            std::uint8_t* px = &image.rgba[static_cast<std::size_t>((row * kSize + col) * 4)];
            px[0] = px[1] = px[2] = 255;
            // The sum is at most 16, so alpha fits a byte; a pixel with 8 of its 16 samples fully
            // covered gets 127.5, rounded to 128.
            px[3] = static_cast<std::uint8_t>(std::lround(255 * sum / (kSamples * kSamples)));
        }
    }
    auto sprite = std::make_unique<engine::Sprite>();
    const std::string name = std::string("effect picture ") + engine::EnumTraits<EffectPicture>::Info().NameOf(static_cast<int>(picture));
    sprite->textureId = engine::RenderService::Of(world_).Textures().Create(std::move(image), name);
    sprites_[index] = std::move(sprite);
    return *sprites_[index];
}

void ParticleSprite::Awake() {
    auto* system = GetComponent<engine::ParticleSystem>();
    if (!system) {
        engine::Log::Warning("ParticleSprite on \"" + Name() + "\" has no ParticleSystem beside it");
        return;
    }
    // The system gets a plain pointer to a sprite that EffectPictures owns, so it must not be used
    // after that service is gone.
    system->sprite = &EffectPictures::Of(GetWorld()).Get(picture);
}
