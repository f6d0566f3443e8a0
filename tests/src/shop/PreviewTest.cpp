// The preview scene reached from the shop: the tried skin's kill bursts, a wave cleared by touches, nothing
// written to the record, and the way back into the shop at its list position.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "core/ObjectPool.h"
#include "effects/ParticleManager.h"
#include "engine/assets/Resources.h"
#include "engine/render/RenderService.h"
#include "field/BaseEnemy.h"
#include "effects/CanvasGame.h"
#include "game/AutoPlayer.h"
#include "game/GameManager.h"
#include "game/TouchBulletButtonGroup.h"
#include "game/MainManager_Game.h"
#include "shop/EffectButton.h"
#include "shop/EffectGroup.h"
#include "shop/EffectNode.h"
#include "src/title/TitleSceneFixture.h"
#include "script/TypeText.h"
#include "ui/UIManager_Game.h"

namespace {

constexpr int kTried = 7;  // Explode, not owned.

class PreviewTest : public TitleSceneFixture {
protected:
    EffectGroup& Shop() { return *Canvas().m_EffectGroup; }

    // Every file of the player folder and its bytes.
    std::map<std::string, std::string> PlayerFiles() const {
        std::map<std::string, std::string> files;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(userDir.Path())) {
            if (!entry.is_regular_file()) continue;
            std::ifstream in(entry.path(), std::ios::binary);
            std::ostringstream bytes;
            bytes << in.rdbuf();
            files[entry.path().string()] = bytes.str();
        }
        return files;
    }

    // The shop opened, scrolled to the tried node's row, and its Try button tapped; returns the list position.
    float TryFromTheShop() {
        LaunchReady();
        Record().Coin = 250;
        TapOn(Canvas().m_EffectButton->GetGameObject());
        driver.Step();
        Shop().m_Rect->SetVerticalNormalizedPosition(0.6f);
        driver.Step();
        const float position = Shop().ListPosition();
        EXPECT_NEAR(position, 0.6f, 1e-3f);
        TapOn(*Shop().NodeArray.at(kTried)->ButtonObj_Preview);
        EXPECT_TRUE(driver.RunUntil([] { return Previewing(); }, 2));
        return position;
    }

    static bool Previewing() {
        const MainManager_Game* game = MainManager_Game::Instance.Get();
        return game && game->previewMode;
    }
    bool BackInTheShop() {
        return MainManager_Title::Instance && UIManager_Title::Canvas() && Shown(Canvas().m_EffectGroup) &&
               !UIManager_Title::Locked();
    }
    static int Enemies() { return GameManager::HasInstance() ? GameManager::Instance().EnemyCount : -1; }
};

TEST_F(PreviewTest, TheTriedSkinIsClearedWithTouchesAndTheShopReopensWhereItWas) {
    const float position = TryFromTheShop();
    ASSERT_TRUE(Previewing());
    EXPECT_EQ(Takeover::instance->PreviewEffectId, kTried);
    EXPECT_FLOAT_EQ(Takeover::instance->PreviewRect, position);
    const auto files = PlayerFiles();

    // The wave stands once the sparkles have run, and until then a finger on a strip fires nothing.
    ASSERT_TRUE(driver.RunUntil([] { return Enemies() == 15; }, 2));
    EXPECT_TRUE(UIManager_Game::Locked());
    const auto strips = engine::FindObjectsOfType<TouchBulletButtonGroup>();
    ASSERT_EQ(strips.size(), 3u);
    for (const TouchBulletButtonGroup* strip : strips) TapOn(strip->buttonTrigger->GetGameObject());
    EXPECT_EQ(Takeover::instance->CurrentShotCount, 0);
    AutoPlayer& player = AutoPlayer::Create();
    ParticleManager::Instance().ClearPlayed();

    // Touches clear it; every kill burst is the tried skin's, whose name stands in the HUD band.
    ASSERT_TRUE(driver.RunUntil([] { return Enemies() < 15; }, 10));
    ASSERT_TRUE(MainManager_Game::Canvas() && MainManager_Game::Canvas()->m_StageTitleText);
    EXPECT_EQ(MainManager_Game::Canvas()->m_StageTitleText->defaultText, "Blast");
    ASSERT_TRUE(driver.RunUntil([] { return Enemies() == 0; }, 30));
    EXPECT_GT(player.PressCount(), 0);
    ASSERT_TRUE(driver.RunUntil([this] { return BackInTheShop(); }, 4));
    int kills = 0;
    for (const auto& played : ParticleManager::Instance().Played()) {
        if (played.killName.View().empty()) continue;
        ++kills;
        EXPECT_TRUE(played.killName.View().ends_with("_Explode")) << played.killName.Str();
    }
    EXPECT_GT(kills, 0);

    EXPECT_FALSE(Takeover::instance->PreviewEnd);
    EXPECT_FALSE(Shown(Canvas().m_StartLogoGroup));
    EXPECT_NEAR(Shop().ListPosition(), position, 1e-3f);
    driver.Step();
    EXPECT_NEAR(Shop().m_Rect->VerticalNormalizedPosition(), position, 1e-3f);

    // Trying bought nothing, equipped nothing and wrote nothing.
    EXPECT_EQ(Record().Coin, 250);
    EXPECT_EQ(Record().EffectArray.at(kTried), 0);
    EXPECT_EQ(Record().EffectSkinId, 0);
    EXPECT_EQ(PlayerFiles(), files);
}

TEST_F(PreviewTest, AnEnemyOnThePlayerLineEndsThePreviewWithoutWritingTheRecord) {
    TryFromTheShop();
    const auto files = PlayerFiles();
    const int playCount = Record().PlayCount;
    ASSERT_TRUE(driver.RunUntil([] { return Enemies() == 15 && !UIManager_Game::Locked(); }, 3));
    // A moving enemy that nobody shoots, just above the player line.
    auto* walker = engine::Resources::Load<engine::GameObject>("prefabs/enemies/R");
    ASSERT_NE(walker, nullptr);
    ObjectPool::instance().GetGameObject(*walker, {0.8f, -1.7f, 0}, engine::Quaternion::Identity());
    ASSERT_TRUE(driver.RunUntil([this] { return BackInTheShop(); }, 6));
    EXPECT_EQ(Record().PlayCount, playCount);
    EXPECT_EQ(PlayerFiles(), files);
}

}  // namespace

TEST_F(PreviewTest, TheBackKeyLeavesForTheShopOnceTheWaveTakesTouches) {
    const float position = TryFromTheShop();
    const auto files = PlayerFiles();
    ASSERT_TRUE(driver.RunUntil([] { return Enemies() == 15; }, 2));
    Back();
    driver.RunSeconds(1.5);
    EXPECT_TRUE(Previewing()) << "a press before the wave takes touches does nothing";
    ASSERT_TRUE(driver.RunUntil([] { return !UIManager_Game::Locked(); }, 1));
    Back();
    ASSERT_TRUE(driver.RunUntil([this] { return BackInTheShop(); }, 4));
    driver.Step();
    EXPECT_NEAR(Shop().m_Rect->VerticalNormalizedPosition(), position, 1e-3f);
    EXPECT_EQ(PlayerFiles(), files);
}

// Pictures of the preview for a person to look at: written when ZINTRA_SCREENSHOT_DIR names a folder.
TEST_F(PreviewTest, Pictures) {
    const char* dir = std::getenv("ZINTRA_SCREENSHOT_DIR");
    if (!dir) GTEST_SKIP() << "set ZINTRA_SCREENSHOT_DIR to write the preview pictures";
    TryFromTheShop();
    engine::RenderService& render = engine::RenderService::Of(driver.GetWorld());
    const auto shot = [&](const char* name) {
        EXPECT_TRUE(render.CaptureNow(driver.GetWorld(), std::string(dir) + "/preview_" + name + ".png", 1080, 1920));
    };
    ASSERT_TRUE(driver.RunUntil([] { return Enemies() == 15 && !UIManager_Game::Locked(); }, 3));
    shot("wave");
    AutoPlayer::Create();
    ASSERT_TRUE(driver.RunUntil([] { return Enemies() <= 12; }, 10));
    driver.Step(4);
    shot("kills");
}
