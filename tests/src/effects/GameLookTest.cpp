// The game scene as drawn: the shot strips and their reload gauges, a two-colour enemy, and the
// contrast of every text on screen in a run, on the pause panel and on a result panel, all read
// from offscreen pixels of the real scene data.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "RunFlowFixture.h"
#include "effects/PauseButtonGroup.h"
#include "effects/PauseGroup.h"
#include "engine/assets/Resources.h"
#include "field/BaseEnemy.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderService.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/PlayerCoolTimeClass.h"
#include "game/TouchBulletButtonGroup.h"
#include "script/TypeText.h"

namespace runflow_test {
namespace {

// Half the reference canvas: every text keeps a few whole pixels per stroke, and a frame draws quickly.
constexpr int kWidth = 540, kHeight = 960;

double Channel(float v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); }
double Luminance(engine::Color c) { return 0.2126 * Channel(c.r) + 0.7152 * Channel(c.g) + 0.0722 * Channel(c.b); }
double Contrast(engine::Color a, engine::Color b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}
float Difference(engine::Color a, engine::Color b) {
    return std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b);
}
// 0 red, 1 green, 2 blue: the strongest channel.
int Hue(engine::Color c) { return c.r >= c.g && c.r >= c.b ? 0 : (c.g >= c.b ? 1 : 2); }

void ExpectNear(engine::Color actual, engine::Color expected, const std::string& where) {
    constexpr float kTolerance = 3.0f / 255;
    EXPECT_NEAR(actual.r, expected.r, kTolerance) << where;
    EXPECT_NEAR(actual.g, expected.g, kTolerance) << where;
    EXPECT_NEAR(actual.b, expected.b, kTolerance) << where;
}

class GameLookTest : public RunFlowFixture {
protected:
    engine::PixelImage image;

    void Start() {
        Launch("Game");
        engine::Screen::SetSize(kWidth, kHeight);
        // The opening has been presented: the curtain is up, the banner gone, the pause button shown.
        driver.RunSeconds(4.6);
    }

    void Draw(engine::PixelImage& out) {
        ASSERT_TRUE(engine::RenderService::Of(driver.GetWorld()).DrawOffscreen(driver.GetWorld(), kWidth, kHeight, out));
    }
    engine::Color At(const engine::PixelImage& from, float x, float y) const {
        return from.At(std::clamp(static_cast<int>(x), 0, kWidth - 1), std::clamp(static_cast<int>(y), 0, kHeight - 1));
    }
    static engine::UiRect RectOf(const engine::Component& c) {
        return c.GetComponent<engine::RectTransform>()->ScreenRect();
    }

    template <class Visit>
    static void ForEachPixel(const engine::UiRect& r, Visit visit) {
        for (int y = std::max(0, static_cast<int>(r.y)); y < std::min(kHeight, static_cast<int>(r.y + r.height)); ++y)
            for (int x = std::max(0, static_cast<int>(r.x)); x < std::min(kWidth, static_cast<int>(r.x + r.width)); ++x)
                visit(x, y);
    }

    TouchBulletButtonGroup& Strip(int colorId) {
        for (TouchBulletButtonGroup* b : engine::FindObjectsOfType<TouchBulletButtonGroup>())
            if (b->ColorId == colorId) return *b;
        ADD_FAILURE() << "no shot button " << colorId;
        return *engine::FindObjectsOfType<TouchBulletButtonGroup>().front();
    }

    // One text's contrast against what lies under it: the screen drawn with and without the text, and
    // among the pixels the text changes, the most changed (the glyphs' cores) compared with the same
    // pixels without it. A text that changes no pixel is reported as covered (negative).
    double TextContrast(engine::Text& text) {
        engine::PixelImage with, without;
        Draw(with);
        const engine::Color colour = text.color;
        text.color.a = 0;
        Draw(without);
        text.color = colour;
        const engine::UiRect r = RectOf(text);
        std::vector<std::pair<float, double>> changed;
        ForEachPixel(r, [&](int x, int y) {
            const engine::Color a = with.At(x, y), b = without.At(x, y);
            if (const float d = Difference(a, b); d > 0.02f) changed.push_back({d, Contrast(a, b)});
        });
        if (changed.empty()) {
            // Covered, or drawn in the colour of what is under it: a loud colour tells which.
            text.color = {1, 0, 1, 1};
            engine::PixelImage probe;
            Draw(probe);
            text.color = colour;
            bool shows = false;
            ForEachPixel(r, [&](int x, int y) { shows = shows || Difference(probe.At(x, y), without.At(x, y)) > 0.02f; });
            return shows ? 1 : -1;
        }
        std::sort(changed.begin(), changed.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
        const float strongest = changed.front().first;
        std::vector<double> cores;
        for (const auto& [d, contrast] : changed)
            if (d >= 0.8f * strongest) cores.push_back(contrast);
        std::sort(cores.begin(), cores.end());
        // The tenth percentile, so one stray pixel of another moving thing does not decide.
        return cores[cores.size() / 10];
    }

    struct Reading {
        std::string screen;
        std::string text;
        double contrast;
        double required;
    };

    // Every text shown on the canvas now, measured.
    void ReadTexts(const std::string& screen, std::vector<Reading>& table) {
        for (engine::Text* text : engine::FindObjectsOfType<engine::Text>()) {
            if (!text->GetGameObject().ActiveInHierarchy() || !text->IsActiveAndEnabled() || text->text.empty() ||
                text->color.a <= 0)
                continue;
            const double contrast = TextContrast(*text);
            if (contrast < 0) continue;
            // Large numbers and titles (64 canvas units and up) need 3:1, every other text 4.5:1.
            table.push_back({screen, text->GetGameObject().Name() + " \"" + text->text + "\"", contrast,
                             text->fontSize >= 64 ? 3.0 : 4.5});
        }
    }
};

// Red a quarter reloaded, green loaded, blue three quarters: each strip shows its state in its own colour.
TEST_F(GameLookTest, ShotStripsShowTheirReloadInTheirOwnColour) {
    Start();
    const struct {
        int colorId;
        bool loaded;
        float fraction;
    } cases[] = {{1, false, 0.25f}, {2, true, 1}, {3, false, 0.75f}};
    auto& list = Shots().CoolTimeList;
    for (const auto& c : cases) {
        PlayerCoolTimeClass& entry = list[static_cast<std::size_t>(c.colorId - 1)];
        if (c.loaded) continue;
        entry.Active = false;
        entry.PracticalCoolTime = 60;
        entry.CurrentCoolTime = c.fraction * 60;
    }
    // The notice types itself out in under a second, far less than the reload left.
    driver.RunSeconds(0.8);
    Draw(image);

    std::vector<engine::UiRect> strips;
    for (const auto& c : cases) {
        TouchBulletButtonGroup& button = Strip(c.colorId);
        const std::string where = "strip " + std::to_string(c.colorId);
        const engine::UiRect r = RectOf(button);
        strips.push_back(r);
        // At least 150 of the 1920 reference units high, with no lane-sized gaps at the sides.
        EXPECT_GE(r.height, 150.0f * kHeight / 1920 - 0.5f) << where;
        EXPECT_GE(r.width, kWidth * 0.9f) << where;
        // Below the label, clear of the text.
        const float y = r.y + r.height * 0.18f;
        const engine::Color strip = button.GetComponent<engine::Image>()->color;
        EXPECT_EQ(button.fillObj->ActiveInHierarchy(), !c.loaded) << where;
        EXPECT_EQ(button.m_typeText->GetGameObject().ActiveInHierarchy(), !c.loaded) << where;
        if (c.loaded) {
            for (float at : {0.1f, 0.5f, 0.9f}) ExpectNear(At(image, r.x + r.width * at, y), strip, where + " loaded");
            continue;
        }
        EXPECT_NEAR(button.fill->FillAmount(), c.fraction, 0.02f) << where;
        const engine::Color gauge = At(image, r.x + r.width * (c.fraction - 0.08f), y);
        const engine::Color dim = At(image, r.x + r.width * (c.fraction + 0.08f), y);
        ExpectNear(gauge, button.fill->color, where + " gauge");
        ExpectNear(dim, button.fillObj->GetComponentInChildren<engine::Image>()->color, where + " dimmed");
        // Both in the strip's own colour, the gauge the brighter, and both darker than the loaded strip.
        EXPECT_EQ(Hue(gauge), Hue(strip)) << where;
        EXPECT_EQ(Hue(dim), Hue(strip)) << where;
        EXPECT_GT(Luminance(gauge), Luminance(dim) * 1.5) << where;
        EXPECT_LT(Luminance(gauge), Luminance(strip)) << where;
        // The notice lies over this strip alone.
        const engine::UiRect notice = RectOf(*button.m_typeText);
        EXPECT_GE(notice.y, r.y - 0.5f) << where;
        EXPECT_LE(notice.y + notice.height, r.y + r.height + 0.5f) << where;
        EXPECT_EQ(button.m_typeText->text->text, "Rebuilding...") << where;
    }
    // Red over green over blue, 12 reference units apart, all below the player line.
    for (std::size_t i = 0; i + 1 < strips.size(); ++i)
        EXPECT_NEAR(strips[i].y - (strips[i + 1].y + strips[i + 1].height), 12.0f * kHeight / 1920, 0.75f);
    const float playerLine = engine::Camera::Main()->WorldToScreenPoint({0, -1.95f, 0}).y;
    EXPECT_LT(strips.front().y + strips.front().height, playerLine);
}

// A red and blue enemy shows red on its left, blue on its right and a light edge around both.
TEST_F(GameLookTest, TwoColourEnemyShowsBothColoursWhereItIs) {
    Start();
    // Alone on the field.
    for (BaseEnemy* other : engine::FindObjectsOfType<BaseEnemy>()) engine::Destroy(&other->GetGameObject());
    const auto* enemyTemplate = engine::Resources::Load<engine::GameObject>("prefabs/enemies/RB");
    ASSERT_NE(enemyTemplate, nullptr);
    engine::GameObject& enemy = engine::Instantiate(*enemyTemplate, {0.4f, 0.8f, 0}, engine::Quaternion::Identity());
    driver.Step();
    Draw(image);
    const auto* sprite = enemy.GetComponent<engine::SpriteRenderer>();
    ASSERT_NE(sprite, nullptr);
    const engine::Vector3 centre = enemy.GetTransform().Position();
    const engine::Camera& camera = *engine::Camera::Main();
    const auto at = [&](float dx, float dy) {
        const engine::Vector3 p = camera.WorldToScreenPoint(centre + engine::Vector3{dx, dy, 0});
        return At(image, p.x, p.y);
    };
    const float half = sprite->size.x * 0.5f;
    ExpectNear(at(-half * 0.5f, 0), {1.0f, 0.353f, 0.416f, 1}, "left half");
    ExpectNear(at(half * 0.5f, 0), {0.357f, 0.608f, 1.0f, 1}, "right half");
    ExpectNear(at(-half * 0.5f, half * 0.6f), {1.0f, 0.353f, 0.416f, 1}, "left half, higher up");
    // The edge, half its width in from the outside, on the top and on each side.
    const float edge = half - sprite->outlineWidth * 0.5f;
    for (const engine::Color c : {at(0, edge), at(-edge, 0), at(edge, 0)}) {
        EXPECT_GT(std::min({c.r, c.g, c.b}), 0.75f) << "the light outline";
    }
    // And the field around it.
    EXPECT_LT(Luminance(at(half * 1.6f, 0)), 0.02);
}

// One table over the texts on screen during a run (a colour reloading), on the pause panel and on
// the result panel of a lost run: each keeps 4.5:1 (3:1 for large numbers) against its background.
TEST_F(GameLookTest, EveryTextOnScreenKeepsItsContrast) {
    Start();
    std::vector<Reading> table;
    TapOn(Strip(2).GetGameObject());
    driver.RunSeconds(0.8);
    ReadTexts("run", table);

    TapOn(Canvas().m_PauseButtonGroup->GetGameObject());
    driver.RunSeconds(0.6);
    ASSERT_TRUE(Shown(Canvas().m_PauseGroup));
    ReadTexts("pause", table);
    TapOn(*Canvas().m_PauseGroup->EndPauseButton);

    LoseAndWaitForResult();
    driver.RunSeconds(0.6);
    ReadTexts("result", table);

    std::string report;
    for (const Reading& r : table) {
        report += r.screen + ": " + r.text + " " + std::to_string(r.contrast) + "\n";
        EXPECT_GE(r.contrast, r.required) << r.screen << ": " << r.text;
    }
    // Each screen has its texts: the level and the strip labels, the pause panel's, the result's.
    for (const char* screen : {"run", "pause", "result"})
        EXPECT_GE(std::count_if(table.begin(), table.end(), [&](const Reading& r) { return r.screen == screen; }), 3)
            << screen << "\n" << report;
}

}  // namespace
}  // namespace runflow_test
