// Full screen on a desktop-shaped display: the game keeps its 9:16 picture in the middle, the bands
// beside it black, as a widened window does.
#include "engine/core/Screen.h"
#include "engine/render/RenderService.h"
#include "game/TouchBulletButtonGroup.h"
#include "tests/src/effects/RunFlowFixture.h"

namespace {

class FullScreenLookTest : public runflow_test::RunFlowFixture {};

TEST_F(FullScreenLookTest, ADesktopShapedScreenIsLetterboxedToNineBySixteen) {
    constexpr int kWidth = 1920, kHeight = 1080;
    Launch("Game");
    engine::Screen::SetSize(kWidth, kHeight);
    driver.RunSeconds(4.6);
    engine::PixelImage image;
    ASSERT_TRUE(engine::RenderService::Of(driver.GetWorld()).DrawOffscreen(driver.GetWorld(), kWidth, kHeight, image));
    const int pictureWidth = kHeight * 9 / 16;
    const int left = (kWidth - pictureWidth) / 2, right = left + pictureWidth;
    for (int y = 0; y < kHeight; y += 60) {
        for (const int x : {0, left - 4, right + 4, kWidth - 1}) {
            const engine::Color c = image.At(x, y);
            EXPECT_LT(c.r + c.g + c.b, 0.01f) << "band at " << x << ", " << y;
        }
    }
    // The shot strips sit inside the picture, not stretched across the bands.
    for (TouchBulletButtonGroup* strip : engine::FindObjectsOfType<TouchBulletButtonGroup>()) {
        const engine::UiRect r = strip->GetComponent<engine::RectTransform>()->ScreenRect();
        EXPECT_GE(r.x, left - 1);
        EXPECT_LE(r.x + r.width, right + 1);
        // A quarter in, clear of the label.
        const engine::Color middle = image.At(static_cast<int>(r.x + r.width / 4), static_cast<int>(r.y + r.height / 2));
        EXPECT_GT(middle.r + middle.g + middle.b, 0.5f) << "the strip is drawn";
    }
}

}  // namespace
