// The colour-blind glyphs as drawn: read back from offscreen pixels of the real game scene, each
// colour's glyph has its own shape, a mixed colour carries both parents' shapes, special enemies,
// bombs and group members carry their marks, the shot strips show their shapes, and with the option
// off not one pixel changes.
#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "comfort/ButtonGlyph.h"
#include "comfort/ComfortObject.h"
#include "comfort/ComfortSettings.h"
#include "comfort/GlyphArt.h"
#include "engine/assets/Resources.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderService.h"
#include "engine/render/SpriteRenderer.h"
#include "field/BaseBullet.h"
#include "field/BaseEnemy.h"
#include "game/TouchBulletButtonGroup.h"
#include "tests/src/effects/RunFlowFixture.h"

namespace {

constexpr int kWidth = 540, kHeight = 960;
constexpr Glyph kSingles[] = {Glyph::Triangle, Glyph::Square, Glyph::Circle, Glyph::Star,
                              Glyph::Diamond,  Glyph::Cross,  Glyph::Dots};
constexpr Glyph kPrimaries[] = {Glyph::Triangle, Glyph::Square, Glyph::Circle};
constexpr Glyph kPairs[] = {Glyph::TriangleCircle, Glyph::TriangleSquare, Glyph::SquareCircle};

const char* NameOf(Glyph g) {
    static const char* names[] = {"none", "triangle", "square", "circle", "triangle+circle", "triangle+square",
                                  "square+circle", "star", "diamond", "cross", "dots"};
    return names[static_cast<std::size_t>(g)];
}

bool Dark(engine::Color c) { return c.r + c.g + c.b < 0.3f && c.a > 0.5f; }

struct Drawn {
    Glyph glyph;
    engine::UiRect rect;
};

class GlyphLookTest : public runflow_test::RunFlowFixture {
protected:
    engine::PixelImage image;
    std::map<Glyph, engine::PixelImage> pictures;

    void Start() {
        Launch("Game");
        engine::Screen::SetSize(kWidth, kHeight);
        driver.RunSeconds(4.6);
        Clear();
        // A light backdrop under the field, so the glyphs' dark fill is the only dark thing where they are.
        engine::GameObject& backdrop = engine::GameObject::Create("Backdrop");
        auto& sprite = backdrop.AddComponent<engine::SpriteRenderer>();
        sprite.shape = engine::SpriteShape::Square;
        sprite.size = {40, 40};
        sprite.color = {0.75f, 0.75f, 0.75f, 1};
        sprite.sortingOrder = -100;
        backdrop.GetTransform().SetPosition({0, 0, 1});
    }

    void Clear() {
        for (BaseEnemy* e : engine::FindObjectsOfType<BaseEnemy>()) engine::Destroy(&e->GetGameObject());
        for (BaseBullet* b : engine::FindObjectsOfType<BaseBullet>()) engine::Destroy(&b->GetGameObject());
        driver.Step();
    }

    engine::GameObject& Place(const std::string& prefab, engine::Vector3 at, float scale) {
        const auto* original = engine::Resources::Load<engine::GameObject>(prefab);
        EXPECT_NE(original, nullptr) << prefab;
        engine::GameObject& object = engine::Instantiate(*original, at, engine::Quaternion::Identity());
        object.GetTransform().SetLocalScale({scale, scale, 1});
        return object;
    }

    void SetGlyphs(bool on) {
        ComfortSettings::Of(driver.GetWorld()).Set(ComfortSettings::Option::Glyphs, on);
        driver.Step();
    }

    void Draw(engine::PixelImage& out) {
        ASSERT_TRUE(engine::RenderService::Of(driver.GetWorld()).DrawOffscreen(driver.GetWorld(), kWidth, kHeight, out));
    }

    // The glyph pictures the frame's draw commands place, and where.
    std::vector<Drawn> GlyphsDrawn() {
        engine::RenderService& render = engine::RenderService::Of(driver.GetWorld());
        std::map<engine::TextureId, Glyph> byTexture;
        for (std::size_t i = 1; i < kGlyphCount; ++i)
            byTexture[GlyphArt::Of(driver.GetWorld()).Texture(static_cast<Glyph>(i))] = static_cast<Glyph>(i);
        const engine::DrawList& list = render.BuildFrame(driver.GetWorld());
        std::vector<Drawn> drawn;
        for (const engine::DrawCommand& c : list.Commands()) {
            if (c.op != engine::DrawOp::Triangles || !byTexture.contains(c.texture)) continue;
            const auto vertices = list.VerticesOf(c);
            for (std::size_t q = 0; q + 6 <= vertices.size(); q += 6) {
                float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
                for (std::size_t k = q; k < q + 6; ++k) {
                    x0 = std::min(x0, vertices[k].position.x);
                    x1 = std::max(x1, vertices[k].position.x);
                    y0 = std::min(y0, vertices[k].position.y);
                    y1 = std::max(y1, vertices[k].position.y);
                }
                drawn.push_back({byTexture[c.texture], {x0, y0, x1 - x0, y1 - y0}});
            }
        }
        return drawn;
    }

    const engine::PixelImage& Picture(Glyph g) {
        auto it = pictures.find(g);
        if (it == pictures.end()) it = pictures.emplace(g, GlyphArt::Draw(g, 64)).first;
        return it->second;
    }

    // How well the dark pixels of `part` of the screen rect `r` (0 to 1 across its width) match the
    // dark fill of glyph `g` laid over the same square: intersection over union on a grid.
    double Match(const engine::UiRect& r, float from, float to, Glyph g) {
        const engine::PixelImage& picture = Picture(g);
        constexpr int kGrid = 24;
        int both = 0, either = 0;
        for (int j = 0; j < kGrid; ++j) {
            for (int i = 0; i < kGrid; ++i) {
                const float u = from + (to - from) * (static_cast<float>(i) + 0.5f) / kGrid;
                const float v = (static_cast<float>(j) + 0.5f) / kGrid;
                const int sx = std::clamp(static_cast<int>(r.x + u * r.width), 0, kWidth - 1);
                const int sy = std::clamp(static_cast<int>(r.y + v * r.height), 0, kHeight - 1);
                const int px = std::clamp(static_cast<int>((static_cast<float>(i) + 0.5f) / kGrid * static_cast<float>(picture.width)), 0, picture.width - 1);
                const int py = std::clamp(static_cast<int>(v * static_cast<float>(picture.height)), 0, picture.height - 1);
                const bool seen = Dark(image.At(sx, sy)), meant = Dark(picture.At(px, py));
                both += seen && meant;
                either += seen || meant;
            }
        }
        return either == 0 ? 0 : static_cast<double>(both) / either;
    }

    // The candidate that the pixels in `part` of `r` read as, matching it at least `least`.
    Glyph Read(const engine::UiRect& r, float from, float to, std::span<const Glyph> candidates, double least = 0.6) {
        Glyph best = Glyph::None;
        double bestScore = -1;
        for (const Glyph g : candidates) {
            if (const double s = Match(r, from, to, g); s > bestScore) {
                bestScore = s;
                best = g;
            }
        }
        EXPECT_GT(bestScore, least) << NameOf(best) << " is a poor match";
        return best;
    }

    // The glyphs drawn over `object`: the ones whose middle lies within its drawn size.
    std::vector<Drawn> Over(const std::vector<Drawn>& drawn, const engine::GameObject& object) {
        const engine::Camera& camera = *engine::Camera::Main();
        const auto* sprite = object.GetComponent<engine::SpriteRenderer>();
        const float half = sprite->size.x * object.GetTransform().LossyScale().x * 0.5f;
        const engine::Vector3 centre = object.GetTransform().Position();
        const engine::Vector3 low = camera.WorldToScreenPoint(centre - engine::Vector3{half, half, 0});
        const engine::Vector3 high = camera.WorldToScreenPoint(centre + engine::Vector3{half * 1.2f, half * 1.2f, 0});
        std::vector<Drawn> over;
        for (const Drawn& d : drawn) {
            const float x = d.rect.x + d.rect.width * 0.5f, y = d.rect.y + d.rect.height * 0.5f;
            if (x >= low.x && x <= high.x && y >= low.y && y <= high.y) over.push_back(d);
        }
        return over;
    }
};

// Each enemy kind shows what its colours and kind say, readable from the pixels: one shape for a
// primary colour or white, two fused shapes for a mixed colour, a shape on each half of a two-colour
// enemy, and a mark for a special enemy and a bomb.
TEST_F(GlyphLookTest, EveryEnemyShowsItsColoursShapesAndItsMark) {
    Start();
    const struct {
        const char* prefab;
        std::vector<Glyph> glyphs;  // left to right; the mark last
    } cases[] = {
        {"R", {Glyph::Triangle}},
        {"G", {Glyph::Square}},
        {"B", {Glyph::Circle}},
        {"W", {Glyph::Star}},
        {"P", {Glyph::TriangleCircle}},
        {"Y", {Glyph::TriangleSquare}},
        {"LB", {Glyph::SquareCircle}},
        {"RB", {Glyph::Triangle, Glyph::Circle}},
        {"BG", {Glyph::Circle, Glyph::Square}},
        {"EXG", {Glyph::Square, Glyph::Diamond}},
        {"Bomb_R", {Glyph::Triangle, Glyph::Cross}},
    };
    std::vector<engine::GameObject*> placed;
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const float x = -1.8f + 1.2f * static_cast<float>(i % 4), y = 2.2f - 1.25f * static_cast<float>(i / 4);
        placed.push_back(&Place(std::string("prefabs/enemies/") + cases[i].prefab, {x, y, 0}, 2.5f));
    }
    driver.Step();
    Draw(image);
    EXPECT_TRUE(GlyphsDrawn().empty()) << "the option starts off";
    const engine::PixelImage off = image;
    ComfortKeys::Install();
    Draw(image);
    EXPECT_EQ(image.rgba, off.rgba) << "installed but off: not one pixel changes";

    SetGlyphs(true);
    Draw(image);
    const std::vector<Drawn> drawn = GlyphsDrawn();
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].prefab);
        std::vector<Drawn> over = Over(drawn, *placed[i]);
        ASSERT_EQ(over.size(), cases[i].glyphs.size());
        std::sort(over.begin(), over.end(), [](const Drawn& a, const Drawn& b) {
            return a.rect.x + a.rect.y < b.rect.x + b.rect.y;
        });
        for (std::size_t k = 0; k < over.size(); ++k) {
            const Glyph expected = cases[i].glyphs[k];
            EXPECT_EQ(over[k].glyph, expected) << NameOf(over[k].glyph);
            const bool pair = std::find(std::begin(kPairs), std::end(kPairs), expected) != std::end(kPairs);
            if (!pair) {
                EXPECT_EQ(Read(over[k].rect, 0, 1, kSingles), expected) << "read from the pixels";
                continue;
            }
            // Both parents, each where the picture puts it; the front one whole, the back one partly
            // behind it.
            const float square = over[k].rect.height / over[k].rect.width;
            const Glyph left = Read(over[k].rect, 0, square, kPrimaries);
            const Glyph right = Read(over[k].rect, 1 - square, 1, kPrimaries, 0.5);
            EXPECT_EQ(std::string(NameOf(left)) + "+" + NameOf(right), NameOf(expected));
            EXPECT_EQ(Read(over[k].rect, 0, 1, kPairs), expected);
        }
    }

    // At the size they are played at, in a window half the reference size, the shapes still read apart.
    Clear();
    const struct {
        const char* prefab;
        Glyph glyph;
    } actual[] = {{"R", Glyph::Triangle}, {"G", Glyph::Square}, {"B", Glyph::Circle}, {"W", Glyph::Star}};
    std::vector<engine::GameObject*> small;
    for (std::size_t i = 0; i < std::size(actual); ++i)
        small.push_back(&Place(std::string("prefabs/enemies/") + actual[i].prefab,
                               {-1.5f + static_cast<float>(i), 1.0f, 0}, 1));
    driver.Step();
    Draw(image);
    const std::vector<Drawn> played = GlyphsDrawn();
    for (std::size_t i = 0; i < std::size(actual); ++i) {
        SCOPED_TRACE(std::string(actual[i].prefab) + " at its own size");
        const std::vector<Drawn> over = Over(played, *small[i]);
        ASSERT_EQ(over.size(), 1u);
        EXPECT_GT(over[0].rect.height, 14) << "pixels high";
        EXPECT_EQ(Read(over[0].rect, 0, 1, kSingles, 0.5), actual[i].glyph);
    }

    // A group's enemies carry the group's mark while they are the ones it spawned.
    Clear();
    Place("prefabs/enemies/Group_RGB", {0, 1.2f, 0}, 1);
    driver.Step();
    const auto marks = [&] {
        const std::vector<Drawn> now = GlyphsDrawn();
        return std::count_if(now.begin(), now.end(), [](const Drawn& d) { return d.glyph == Glyph::Dots; });
    };
    ASSERT_EQ(engine::FindObjectsOfType<BaseEnemy>().size(), 3u);
    EXPECT_EQ(marks(), 3);
    engine::FindObjectsOfType<BaseEnemy>().front()->abandonEnemy_NoneKill();
    driver.Step();
    EXPECT_EQ(marks(), 2) << "a member that left is no longer marked";

    SetGlyphs(false);
    EXPECT_TRUE(GlyphsDrawn().empty()) << "switched off in the middle of a run";
}

// Shots carry their colour's glyph, the mixed ones both parents; the strips show red, green and blue's.
TEST_F(GlyphLookTest, ShotsAndShotStripsShowTheirShapes) {
    Start();
    ComfortKeys::Install();
    SetGlyphs(true);
    const struct {
        const char* prefab;
        Glyph glyph;
    } shots[] = {{"Red", Glyph::Triangle},       {"Green", Glyph::Square},        {"Blue", Glyph::Circle},
                 {"Purple", Glyph::TriangleCircle}, {"Yellow", Glyph::TriangleSquare}, {"LightBlue", Glyph::SquareCircle}};
    std::vector<engine::GameObject*> placed;
    for (std::size_t i = 0; i < std::size(shots); ++i) {
        const float x = -1.6f + 1.6f * static_cast<float>(i % 3), y = 1.8f - 1.6f * static_cast<float>(i / 3);
        placed.push_back(&Place(std::string("prefabs/shots/") + shots[i].prefab, {x, y, 0}, i < 3 ? 4.0f : 2.0f));
    }
    driver.Step();
    Draw(image);
    const std::vector<Drawn> drawn = GlyphsDrawn();
    for (std::size_t i = 0; i < std::size(shots); ++i) {
        SCOPED_TRACE(shots[i].prefab);
        const std::vector<Drawn> over = Over(drawn, *placed[i]);
        ASSERT_EQ(over.size(), 1u);
        EXPECT_EQ(over[0].glyph, shots[i].glyph);
        const bool pair = i >= 3;
        EXPECT_EQ(Read(over[0].rect, 0, 1, pair ? std::span<const Glyph>(kPairs) : std::span<const Glyph>(kSingles)),
                  shots[i].glyph);
    }

    for (const int colorId : {1, 2, 3}) {
        SCOPED_TRACE(colorId);
        const TouchBulletButtonGroup* strip = nullptr;
        for (TouchBulletButtonGroup* b : engine::FindObjectsOfType<TouchBulletButtonGroup>())
            if (b->ColorId == colorId) strip = b;
        ASSERT_NE(strip, nullptr);
        const ButtonGlyph* glyph = strip->GetGameObject().GetComponentInChildren<ButtonGlyph>();
        ASSERT_NE(glyph, nullptr);
        ASSERT_TRUE(glyph->image->Enabled());
        const engine::UiRect r = glyph->GetComponent<engine::RectTransform>()->ScreenRect();
        EXPECT_EQ(Read(r, 0, 1, kSingles), kPrimaries[colorId - 1]);
    }
    SetGlyphs(false);
    for (ButtonGlyph* glyph : engine::FindObjectsOfType<ButtonGlyph>()) EXPECT_FALSE(glyph->image->Enabled());
}

}  // namespace
