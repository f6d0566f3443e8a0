// The offscreen triangle filler: every pixel of a cut-up shape exactly once, fans filled as their
// polygon the same as triangle by triangle, clips kept, textures sampled at the nearest texel.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/SoftwareRaster.h"

using engine::SoftwareRaster;

namespace {

constexpr int kSize = 64;
constexpr std::uint32_t kBackground = 0xFF000000u;

struct Canvas {
    std::vector<std::uint32_t> pixels = std::vector<std::uint32_t>(kSize * kSize, kBackground);
    SoftwareRaster::Target Target() { return {pixels.data(), kSize, kSize, kSize}; }
    std::uint32_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y * kSize + x)]; }
};

constexpr SoftwareRaster::Clip kWhole{0, 0, kSize, kSize};

SDL_Vertex V(float x, float y, SDL_Color c = {255, 0, 0, 128}, float u = 0, float v = 0) { return {{x, y}, c, {u, v}}; }

// A regular polygon of `sides` around (cx, cy) fanned from a point inside, as shapes are cut.
std::vector<SDL_Vertex> Fan(float cx, float cy, float radius, int sides, float turn, SDL_Color c) {
    std::vector<SDL_Vertex> v;
    const auto corner = [&](int i) {
        const float a = turn + 6.2831853f * static_cast<float>(i) / static_cast<float>(sides);
        return V(cx + radius * std::cos(a), cy + radius * std::sin(a), c);
    };
    for (int i = 0; i < sides; ++i) {
        v.push_back(V(cx + 0.0137f, cy + 0.0071f, c));
        v.push_back(corner(i));
        v.push_back(corner(i + 1));
    }
    return v;
}

// A round white shape's picture: full alpha in the middle fading to clear at its corners and edges.
engine::PixelImage RoundWhiteImage(int size) {
    engine::PixelImage image;
    image.width = image.height = size;
    image.rgba.assign(static_cast<std::size_t>(size * size * 4), 255);
    const float middle = static_cast<float>(size - 1) / 2, fall = 36.0f * 16 / static_cast<float>(size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float dx = static_cast<float>(x) - middle, dy = static_cast<float>(y) - middle;
            const float fade = 255.0f - std::sqrt(dx * dx + dy * dy) * fall;
            image.rgba[static_cast<std::size_t>((y * size + x) * 4 + 3)] = static_cast<std::uint8_t>(std::max(0.0f, fade));
        }
    return image;
}

// Each triangle on its own, so no fan is seen.
void FillEach(Canvas& canvas, const std::vector<SDL_Vertex>& v) {
    for (std::size_t i = 0; i + 2 < v.size(); i += 3)
        SoftwareRaster::Fill(canvas.Target(), kWhole, std::span(v).subspan(i, 3), nullptr);
}

}  // namespace

// Half-transparent pieces: a pixel covered twice would come out brighter, one left out would stay
// black. Sub-pixel centres, sizes and turns, since a fault shows only where an edge happens to fall.
TEST(SoftwareRasterTest, CutShapesCoverEveryPixelInsideOnceAsFansOrTriangleByTriangle) {
    const SDL_Color half{255, 0, 0, 128};
    for (int i = 0; i < 12; ++i) {
        const float f = static_cast<float>(i);
        const auto pieces = Fan(31.3f + 0.29f * f, 30.7f + 0.17f * f, 14.0f + 0.61f * f, 3 + i * 3, 0.37f * f, half);
        Canvas fan, each;
        SoftwareRaster::Fill(fan.Target(), kWhole, pieces, nullptr);
        FillEach(each, pieces);
        EXPECT_EQ(fan.pixels, each.pixels) << "polygon and triangles differ, case " << i;
        const std::uint32_t once = fan.At(31, 31);
        EXPECT_NE(once, kBackground);
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x) {
                const std::uint32_t p = fan.At(x, y);
                ASSERT_TRUE(p == kBackground || p == once) << "pixel " << x << "," << y << " case " << i;
            }
    }
    // Two triangles of a rectangle with a corner off the pixel grid: the same, as a quad and apart.
    const std::vector<SDL_Vertex> quad = {V(3.3f, 4.6f, half), V(40.7f, 4.6f, half), V(40.7f, 50.2f, half),
                                          V(3.3f, 4.6f, half), V(40.7f, 50.2f, half), V(3.3f, 50.2f, half)};
    Canvas together, apart;
    SoftwareRaster::Fill(together.Target(), kWhole, quad, nullptr);
    FillEach(apart, quad);
    EXPECT_EQ(together.pixels, apart.pixels);
    int covered = 0;
    for (std::uint32_t p : together.pixels) covered += p != kBackground;
    // Pixel centres from x 3.5 to 40.5 and y 5.5 to 49.5.
    EXPECT_EQ(covered, 38 * 45);
}

TEST(SoftwareRasterTest, OpaqueAndBlendedColoursAndTheClip) {
    struct Case {
        SDL_Color colour;
        std::uint32_t over;
        std::uint32_t expected;
    };
    const Case cases[] = {
        {{10, 20, 30, 255}, 0xFF000000u, 0xFF0A141Eu},
        {{255, 255, 255, 0}, 0xFF102030u, 0xFF102030u},
        // Half white over black: 128 of 255, alpha stays full.
        {{255, 255, 255, 128}, 0xFF000000u, 0xFF808080u},
        // Over a transparent pixel the alpha becomes the source's.
        {{0, 0, 255, 51}, 0x00000000u, 0x33000033u},
    };
    for (const Case& c : cases) {
        Canvas canvas;
        std::fill(canvas.pixels.begin(), canvas.pixels.end(), c.over);
        const std::vector<SDL_Vertex> quad = {V(0, 0, c.colour), V(64, 0, c.colour), V(64, 64, c.colour),
                                              V(0, 0, c.colour), V(64, 64, c.colour), V(0, 64, c.colour)};
        // Only the middle of the target.
        SoftwareRaster::Fill(canvas.Target(), {16, 8, 48, 40}, quad, nullptr);
        EXPECT_EQ(canvas.At(20, 20), c.expected);
        EXPECT_EQ(canvas.At(16, 8), c.expected);
        EXPECT_EQ(canvas.At(47, 39), c.expected);
        EXPECT_EQ(canvas.At(15, 20), c.over) << "left of the clip";
        EXPECT_EQ(canvas.At(20, 40), c.over) << "below the clip";
        EXPECT_EQ(canvas.At(48, 8), c.over) << "right of the clip";
    }
}

// Spans of every length from 1 to 19 pixels, starting at every offset, in colours of several
// alphas over a background of every shade: each pixel becomes (s * a + d * (255 - a)) / 255 rounded,
// its alpha a + da * (255 - a) / 255 rounded, and the pixels beside the span stay as they were.
TEST(SoftwareRasterTest, BlendedSpansOfEveryLengthBlendEachPixel) {
    const auto mix = [](std::uint32_t s, std::uint32_t d, std::uint32_t a) { return (2 * (s * a + d * (255 - a)) + 255) / 510; };
    for (const SDL_Color c : {SDL_Color{255, 0, 0, 1}, SDL_Color{10, 200, 90, 77}, SDL_Color{255, 255, 255, 128},
                              SDL_Color{3, 250, 128, 254}}) {
        Canvas canvas;
        for (int i = 0; i < kSize * kSize; ++i)
            canvas.pixels[static_cast<std::size_t>(i)] = static_cast<std::uint32_t>(i * 2654435761u);
        const std::vector<std::uint32_t> before = canvas.pixels;
        std::vector<SDL_Vertex> rows;
        for (int length = 1; length < 20; ++length) {
            // Row `length`, from column `length` on: pixel centres from length + 0.5 to 2 * length - 0.5.
            const auto x0 = static_cast<float>(length), x1 = static_cast<float>(2 * length), y0 = x0, y1 = x0 + 1;
            for (const SDL_Vertex& v : {V(x0, y0, c), V(x1, y0, c), V(x1, y1, c), V(x0, y0, c), V(x1, y1, c), V(x0, y1, c)})
                rows.push_back(v);
        }
        SoftwareRaster::Fill(canvas.Target(), kWhole, rows, nullptr);
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x) {
                const std::uint32_t d = before[static_cast<std::size_t>(y * kSize + x)];
                std::uint32_t expected = d;
                if (y >= 1 && y < 20 && x >= y && x < 2 * y) {
                    const std::uint32_t da = d >> 24;
                    expected = (c.a + (2 * da * (255u - c.a) + 255) / 510) << 24 | mix(c.r, d >> 16 & 0xFF, c.a) << 16 |
                               mix(c.g, d >> 8 & 0xFF, c.a) << 8 | mix(c.b, d & 0xFF, c.a);
                }
                ASSERT_EQ(canvas.At(x, y), expected) << "pixel " << x << "," << y << " alpha " << int{c.a};
            }
    }
}

// A 4x4 texture of four colours over quads of several sizes, cut by clips to rows of every length:
// each pixel takes the texel under its centre, tinted, whether the quad goes as a polygon or as two
// triangles. (Sizes that are multiples of 4 keep pixel centres off the texel borders.)
TEST(SoftwareRasterTest, TexturesTakeTheNearestTexelTinted) {
    std::vector<std::uint32_t> texels(16);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            texels[static_cast<std::size_t>(y * 4 + x)] = y < 2 ? (x < 2 ? 0xFFFF0000u : 0xFF00FF00u) : (x < 2 ? 0xFF0000FFu : 0x00FFFFFFu);
    const SoftwareRaster::Texture texture{texels.data(), 4, 4};
    const SDL_Color tint{255, 255, 255, 255};
    for (int size : {4, 8, 12, 20, 52}) {
        for (int cut = 0; cut < 4; ++cut) {
            const auto s = static_cast<float>(size);
            const float x0 = 10, y0 = 12;
            const std::vector<SDL_Vertex> quad = {V(x0, y0, tint, 0, 0),         V(x0 + s, y0, tint, 1, 0),
                                                  V(x0 + s, y0 + s, tint, 1, 1), V(x0, y0, tint, 0, 0),
                                                  V(x0 + s, y0 + s, tint, 1, 1), V(x0, y0 + s, tint, 0, 1)};
            const SoftwareRaster::Clip clip{0, 0, 10 + size - cut, kSize};
            const std::string where = "size " + std::to_string(size) + " cut " + std::to_string(cut);
            Canvas whole, halves;
            SoftwareRaster::Fill(whole.Target(), clip, quad, &texture);
            for (std::size_t i = 0; i < 6; i += 3)
                SoftwareRaster::Fill(halves.Target(), clip, std::span(quad).subspan(i, 3), &texture);
            EXPECT_EQ(whole.pixels, halves.pixels) << where;
            for (int y = 0; y < size; ++y)
                for (int x = 0; x < size; ++x) {
                    const int tx = x * 4 / size, ty = y * 4 / size;
                    const std::uint32_t texel = texels[static_cast<std::size_t>(ty * 4 + tx)];
                    // The transparent quarter and the clipped columns leave the background.
                    const std::uint32_t expected = (texel >> 24) == 0 || x >= size - cut ? kBackground : texel;
                    ASSERT_EQ(whole.At(10 + x, 12 + y), expected) << where << " at " << x << "," << y;
                }
            EXPECT_EQ(whole.At(9, 12), kBackground);
        }
    }
    // Tinted half red: the red texel's channel and alpha halve.
    Canvas tinted;
    const SDL_Color half{255, 255, 255, 128};
    const std::vector<SDL_Vertex> triangle = {V(0, 0, half, 0, 0), V(8, 0, half, 0.4f, 0), V(0, 8, half, 0, 0.4f)};
    SoftwareRaster::Fill(tinted.Target(), kWhole, triangle, &texture);
    EXPECT_EQ(tinted.At(1, 1), 0xFF800000u);
}

// A white texture (a round shape's alphas, clear at its corners and edges) draws through its alphas
// alone, skipping clear texels at the ends of a row; each pixel must come out as the same texture
// drawn texel by texel would: quads upright, mirrored and turned, at sizes that leave every span
// length, in two tints, over a background that is not one colour.
TEST(SoftwareRasterTest, WhiteTexturesBlendByTheirAlphasAsTheirTexelsWould) {
    constexpr int kTexture = 16;
    const engine::PixelImage image = RoundWhiteImage(kTexture);
    std::vector<std::uint32_t> texels;
    std::vector<std::uint8_t> coverage;
    SoftwareRaster::Convert(image, texels, coverage);
    ASSERT_EQ(coverage.size(), texels.size()) << "an all-white picture keeps its alphas";
    const SoftwareRaster::Texture white{texels.data(), kTexture, kTexture, coverage.data()};
    const SoftwareRaster::Texture plain{texels.data(), kTexture, kTexture, nullptr};

    struct Case {
        float size, turn;
        bool mirrored;
    };
    const Case cases[] = {{5.3f, 0, false}, {7.6f, 0, false}, {13.2f, 0, true}, {30.7f, 0, false},
                          {22.4f, 0.52f, false}, {17.9f, 2.4f, true}, {41.0f, 0, true}};
    for (const SDL_Color tint : {SDL_Color{255, 255, 255, 255}, SDL_Color{200, 100, 50, 180}}) {
        for (const Case& c : cases) {
            // Corners counter-clockwise from the one at the texture's (0, 0), around (31.7, 30.2).
            const float cx = 31.7f, cy = 30.2f, h = c.size / 2;
            const float cs = std::cos(c.turn), sn = std::sin(c.turn);
            const auto corner = [&](float x, float y, float u, float v) {
                return V(cx + x * cs - y * sn, cy + x * sn + y * cs, tint, c.mirrored ? 1 - u : u, v);
            };
            const SDL_Vertex a = corner(-h, -h, 0, 0), b = corner(h, -h, 1, 0), d = corner(h, h, 1, 1), e = corner(-h, h, 0, 1);
            const std::vector<SDL_Vertex> quad = {a, b, d, a, d, e};
            Canvas byAlpha, byTexel;
            for (int i = 0; i < kSize * kSize; ++i)
                byAlpha.pixels[static_cast<std::size_t>(i)] = byTexel.pixels[static_cast<std::size_t>(i)] =
                    0xFF000000u | static_cast<std::uint32_t>(i * 2654435761u >> 8 & 0xFFFFFF);
            const std::vector<std::uint32_t> background = byAlpha.pixels;
            SoftwareRaster::Fill(byAlpha.Target(), kWhole, quad, &white);
            SoftwareRaster::Fill(byTexel.Target(), kWhole, quad, &plain);
            const std::string where = "size " + std::to_string(c.size) + " turn " + std::to_string(c.turn) +
                                      " tint alpha " + std::to_string(tint.a);
            EXPECT_EQ(byAlpha.pixels, byTexel.pixels) << where;
            EXPECT_NE(byAlpha.pixels, background) << where;
        }
    }
}

// The draw list's vertices (rows from the bottom, float colours) fill exactly the pixels their SDL
// vertices would: shapes fanned from a point inside, particle quads of a white texture upright,
// mirrored, turned and cut by the clip or the target's edge, a picture's quad, a triangle whose
// corners differ in colour, and a fan whose corners' floats differ but make the same bytes.
TEST(SoftwareRasterTest, DrawListVerticesFillAsTheirSdlVerticesWould) {
    using engine::Color;
    using engine::Vector2;
    using engine::Vertex2D;
    constexpr int kTexture = 32;
    std::vector<std::uint32_t> texels;
    std::vector<std::uint8_t> coverage;
    SoftwareRaster::Convert(RoundWhiteImage(kTexture), texels, coverage);
    const SoftwareRaster::Texture white{texels.data(), kTexture, kTexture, coverage.data()};
    const SoftwareRaster::Texture plain{texels.data(), kTexture, kTexture, nullptr};
    // As SDL's geometry takes them: rows and texture rows from the top, colours in bytes.
    const auto toSdl = [](const std::vector<Vertex2D>& vertices) {
        std::vector<SDL_Vertex> out;
        for (const Vertex2D& v : vertices)
            out.push_back({{v.position.x, static_cast<float>(kSize) - v.position.y},
                           {engine::ColourByte(v.color.r), engine::ColourByte(v.color.g), engine::ColourByte(v.color.b),
                            engine::ColourByte(v.color.a)},
                           {v.uv.x, 1 - v.uv.y}});
        return out;
    };
    const auto quad = [](Vector2 centre, float half, float turn, bool mirrored, Color tint) {
        const float cs = std::cos(turn) * half, sn = std::sin(turn) * half;
        const Vector2 ax{cs, sn}, ay{-sn, cs};
        const float u0 = mirrored ? 1.0f : 0.0f, u1 = 1 - u0;
        const Vertex2D a{centre - ax - ay, tint, {u0, 0}}, b{centre + ax - ay, tint, {u1, 0}};
        const Vertex2D c{centre + ax + ay, tint, {u1, 1}}, d{centre - ax + ay, tint, {u0, 1}};
        return std::vector<Vertex2D>{a, b, c, a, c, d};
    };
    const auto fan = [](Vector2 centre, float radius, int sides, const std::vector<Color>& tints) {
        std::vector<Vertex2D> v;
        const auto corner = [&](int i) {
            const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(sides);
            return Vertex2D{centre + Vector2{std::cos(a), std::sin(a)} * radius, tints[static_cast<std::size_t>(i) % tints.size()], {}};
        };
        for (int i = 0; i < sides; ++i) {
            v.push_back({centre + Vector2{0.0137f, 0.0071f}, tints[0], {}});
            v.push_back(corner(i));
            v.push_back(corner(i + 1));
        }
        return v;
    };
    const Color pink{1.0f, 0.4f, 0.7f, 0.6f}, faded{0.9f, 0.8f, 0.2f, 0.35f};
    struct Case {
        const char* name;
        std::vector<Vertex2D> vertices;
        const SoftwareRaster::Texture* texture;
        SoftwareRaster::Clip clip;
    };
    const Case cases[] = {
        {"fan", fan({30.6f, 33.2f}, 17.3f, 24, {pink}), nullptr, kWhole},
        {"upright particle", quad({31.3f, 30.8f}, 11.7f, 0, false, faded), &white, kWhole},
        {"mirrored particle", quad({20.2f, 41.9f}, 6.1f, 0, true, pink), &white, kWhole},
        {"particle in a clip", quad({31.3f, 30.8f}, 19.4f, 0, false, pink), &white, {9, 14, 40, 51}},
        {"particle over the edge", quad({3.6f, 60.1f}, 8.3f, 0, false, faded), &white, kWhole},
        {"turned particle", quad({33.0f, 29.0f}, 14.2f, 0.61f, false, faded), &white, kWhole},
        {"picture", quad({29.5f, 34.4f}, 15.1f, 0.2f, true, faded), &plain, kWhole},
        {"corners of three colours", {{{5.2f, 6.1f}, pink, {}}, {{58.3f, 20.7f}, faded, {}}, {{22.9f, 57.4f}, Color{0.1f, 0.9f, 0.5f, 1}, {}}},
         nullptr, kWhole},
        {"floats of the same bytes", fan({32.1f, 31.7f}, 20.2f, 12, {Color{0.5f, 0.2f, 0.3f, 0.5f}, Color{0.5001f, 0.2f, 0.3f, 0.5f}}),
         nullptr, kWhole},
    };
    for (const Case& c : cases) {
        Canvas fromList, fromSdl;
        for (int i = 0; i < kSize * kSize; ++i)
            fromList.pixels[static_cast<std::size_t>(i)] = fromSdl.pixels[static_cast<std::size_t>(i)] =
                0xFF000000u | static_cast<std::uint32_t>(i * 2654435761u >> 8 & 0xFFFFFF);
        const std::vector<std::uint32_t> background = fromList.pixels;
        SoftwareRaster::Fill(fromList.Target(), c.clip, std::span<const Vertex2D>(c.vertices), kSize, c.texture);
        SoftwareRaster::Fill(fromSdl.Target(), c.clip, toSdl(c.vertices), c.texture);
        EXPECT_EQ(fromList.pixels, fromSdl.pixels) << c.name;
        EXPECT_NE(fromList.pixels, background) << c.name;
    }
}
