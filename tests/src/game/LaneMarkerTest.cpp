// The keyboard's lane marker as drawn: offscreen pixels of the real game scene with and without the
// marker show a thin column exactly where a key shot into the chosen lane starts, moving with the lane
// keys at once, and nothing before a key, after a touch, while the UI is locked or the game is paused.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "comfort/ComfortObject.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/PngFile.h"
#include "engine/render/RenderService.h"
#include "game/KeyboardPlay.h"
#include "game/LaneMarker.h"
#include "tests/src/effects/RunFlowFixture.h"
#include "tests/src/puzzle/PuzzleSceneFixture.h"

namespace runflow_test {
namespace {

using engine::KeyCode;

constexpr int kWidth = 540, kHeight = 960;

// Where the marker changes the picture: how many rows it touches, and its first and last column in one
// row (screen pixels from the bottom).
struct Span {
    int first = kWidth, last = -1, rows = 0;
};

bool Differs(engine::Color a, engine::Color b) {
    return std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b) > 0.1f;
}

engine::PixelImage Draw(engine::World& world) {
    engine::PixelImage out;
    EXPECT_TRUE(engine::RenderService::Of(world).DrawOffscreen(world, kWidth, kHeight, out));
    return out;
}

// The frame drawn with and without the marker, compared; written as a picture while the marker shows
// and ZINTRA_SCREENSHOT_DIR names a folder.
Span MarkerSpan(engine::World& world, LaneMarker& marker, int y, const std::string& name) {
    const engine::PixelImage with = Draw(world);
    marker.SetEnabled(false);
    const engine::PixelImage without = Draw(world);
    marker.SetEnabled(true);
    const char* dir = std::getenv("ZINTRA_SCREENSHOT_DIR");
    if (dir && marker.MarkedX())
        engine::WritePng(std::string(dir) + "/lane_marker_" + name + "_lane" +
                             std::to_string(KeyboardPlay::Of(world).Lane() + 1) + ".png",
                         with);
    Span span;
    for (int row = 0; row < kHeight; ++row) {
        bool changed = false;
        for (int x = 0; x < kWidth; ++x) {
            if (!Differs(with.At(x, row), without.At(x, row))) continue;
            changed = true;
            if (row == y) {
                span.first = std::min(span.first, x);
                span.last = std::max(span.last, x);
            }
        }
        if (changed) ++span.rows;
    }
    return span;
}

class LaneMarkerTest : public RunFlowFixture, public ::testing::WithParamInterface<const char*> {
protected:
    LaneMarker* marker = nullptr;

    void Start() {
        Launch(GetParam());
        engine::Screen::SetSize(kWidth, kHeight);
        ComfortKeys::Install();
        marker = engine::FindObjectOfType<LaneMarker>();
        ASSERT_NE(marker, nullptr);
        driver.RunSeconds(4.6);
        ASSERT_FALSE(UIManager_Game::Locked());
    }

    Span MarkerPixels(int y) { return MarkerSpan(driver.GetWorld(), *marker, y, GetParam()); }

    float LaneX(int lane) {
        const TouchBulletButtonGroup* strip = engine::FindObjectOfType<TouchBulletButtonGroup>();
        const std::optional<engine::Vector2> at = KeyboardPlay::Of(driver.GetWorld()).LanePoint(*strip, lane);
        EXPECT_TRUE(at.has_value());
        return at ? at->x : -1;
    }
    void Press(KeyCode key) {
        driver.Key(key);
        driver.Step();
    }
};

TEST_P(LaneMarkerTest, StandsAtTheChosenLaneAndMovesWithTheKeys) {
    Start();
    const int row = kHeight / 2;
    EXPECT_EQ(MarkerPixels(row).rows, 0) << "no marker before a key";
    EXPECT_FALSE(marker->MarkedX().has_value());

    for (const auto& [key, lane] : {std::pair{KeyCode::Num2, 1}, {KeyCode::Right, 2}, {KeyCode::Num7, 6}}) {
        Press(key);
        const Span span = MarkerPixels(row);
        const float x = LaneX(lane);
        ASSERT_TRUE(marker->MarkedX().has_value()) << lane;
        EXPECT_NEAR(*marker->MarkedX(), x, 0.5f) << lane;
        EXPECT_GE(span.rows, kHeight / 3) << "a column up the field, lane " << lane;
        EXPECT_LE(span.first, x + 1) << lane;
        EXPECT_GE(span.last, x - 1) << lane;
        EXPECT_LE(span.last - span.first, 12) << "thin, lane " << lane;
    }
}

TEST_P(LaneMarkerTest, HiddenForTouchPlayLockedUiAndPause) {
    Start();
    driver.Tap({kWidth * 0.5f, kHeight * 0.5f});
    driver.Step();
    EXPECT_FALSE(marker->MarkedX().has_value()) << "a touch player sees no marker";
    Press(KeyCode::Num3);
    ASSERT_TRUE(marker->MarkedX().has_value());
    driver.Tap({kWidth * 0.5f, kHeight * 0.5f});
    driver.Step();
    EXPECT_FALSE(marker->MarkedX().has_value()) << "a touch hides it again";

    Press(KeyCode::Left);
    ASSERT_TRUE(marker->MarkedX().has_value());
    UIManager_Game::Lock();
    EXPECT_EQ(MarkerPixels(kHeight / 2).rows, 0) << "the UI is locked";
    UIManager_Game::Unlock();
    EXPECT_TRUE(marker->MarkedX().has_value());
    Press(KeyCode::Space);
    ASSERT_EQ(Controller().CURRENT_GAME_STATUS, GAME_STATUS::Pause);
    EXPECT_EQ(MarkerPixels(kHeight / 2).rows, 0) << "paused";
}

INSTANTIATE_TEST_SUITE_P(Modes, LaneMarkerTest, ::testing::Values("Game", "Game_Quick"));

// In Puzzle the lanes are the stage's columns and the camera stands at the stage's distance: the column
// still passes through the enemy standing in the chosen lane, as the key shot does.
class PuzzleLaneMarkerTest : public puzzle_test::PuzzleSceneFixture, public ::testing::WithParamInterface<int> {};

TEST_P(PuzzleLaneMarkerTest, PassesThroughTheEnemyOfTheChosenColumn) {
    LaunchStage(GetParam());
    engine::Screen::SetSize(kWidth, kHeight);
    ComfortKeys::Install();
    LaneMarker* marker = engine::FindObjectOfType<LaneMarker>();
    ASSERT_NE(marker, nullptr);
    ASSERT_TRUE(WaitForShots());
    const std::vector<float> lanes = KeyboardPlay::Of(driver.GetWorld()).Lanes();
    ASSERT_FALSE(lanes.empty());
    for (int lane : {0, static_cast<int>(lanes.size()) - 1}) {
        driver.Key(static_cast<KeyCode>(static_cast<int>(KeyCode::Num1) + lane));
        driver.Step();
        ASSERT_EQ(KeyboardPlay::Of(driver.GetWorld()).Lane(), lane);
        bool checked = false;
        for (const auto& [kind, x, y] : Field()) {
            if (checked || std::fabs(x - lanes[static_cast<std::size_t>(lane)]) > 1e-3f) continue;
            checked = true;
            const engine::Vector3 at = engine::Camera::Main()->WorldToScreenPoint({x, y, 0});
            const Span span = MarkerSpan(driver.GetWorld(), *marker, static_cast<int>(at.y),
                                         "Puzzle_stage" + std::to_string(GetParam() + 1));
            EXPECT_LE(span.first, at.x + 1) << "lane " << lane;
            EXPECT_GE(span.last, at.x - 1) << "lane " << lane;
            EXPECT_LE(span.last - span.first, 12) << "lane " << lane;
        }
        EXPECT_TRUE(checked) << "an enemy stands in lane " << lane;
    }
}

INSTANTIATE_TEST_SUITE_P(Stages, PuzzleLaneMarkerTest, ::testing::Values(0, 9, 29));

}  // namespace
}  // namespace runflow_test
