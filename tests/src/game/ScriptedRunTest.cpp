#include <gtest/gtest.h>

#include <filesystem>

#include "audio/SoundManager.h"
#include "core/GameSetup.h"
#include "engine/app/HeadlessDriver.h"
#include "engine/core/Random.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "field/BaseBullet.h"
#include "field/BaseEnemy.h"
#include "field/BaseLifeTime.h"
#include "field/ZintraMaker.h"
#include "game/GameManager.h"
#include "game/MainManager_Game.h"
#include "game/TouchBulletButtonGroup.h"
#include "save/Takeover.h"
#include "support/TempDir.h"

namespace {

// Arcade level 1 of the real data, played by scripted touches on the shot buttons.
class ScriptedRunTest : public ::testing::Test {
protected:
    testing_support::TempDir userDir;
    engine::HeadlessDriver driver;

    void SetUp() override {
        engine::Random::Seed(99);
        engine::Platform::SetPersistentDataPath(userDir.Path());
        ASSERT_TRUE(GameSetup::Setup(driver.GetWorld()));
        ASSERT_TRUE(driver.GetWorld().LoadSceneNow("Game"));
        driver.Step();
    }

    MainManager_Game& Controller() { return *MainManager_Game::Instance; }
    GameManager& Shots() { return GameManager::Instance(); }
    SoundManager& Sound() { return SoundManager::Instance(); }

    // A finger on the strip of button `colorId`, over the field's x.
    void Tap(int colorId, float worldX) {
        const engine::RectTransform* strip = nullptr;
        for (TouchBulletButtonGroup* b : engine::FindObjectsOfType<TouchBulletButtonGroup>())
            if (b->ColorId == colorId) strip = b->GetComponent<engine::RectTransform>();
        ASSERT_NE(strip, nullptr);
        const engine::UiRect r = strip->ScreenRect();
        const float x = engine::Camera::Main()->WorldToScreenPoint({worldX, 0, 0}).x;
        driver.Tap({x, r.y + r.height / 2});
    }

    BaseEnemy* LowestEnemy() {
        BaseEnemy* lowest = nullptr;
        for (BaseEnemy* e : engine::FindObjectsOfType<BaseEnemy>())
            if (e->live && (!lowest || e->GetTransform().Position().y < lowest->GetTransform().Position().y)) lowest = e;
        return lowest;
    }

    int Count(SoundEnum key) {
        return static_cast<int>(std::count_if(Sound().Played().begin(), Sound().Played().end(),
                                              [key](const auto& p) { return p.key == key; }));
    }
};

TEST_F(ScriptedRunTest, FiresFusesPaysTheReloadPenaltyBreaksTheLimitAndLosesAtThePlayerLine) {
    // The opening curtain keeps the UI locked for a second: an early touch fires nothing.
    Tap(1, 0);
    EXPECT_EQ(Takeover::instance->CurrentShotCount, 0);
    driver.RunSeconds(1.0);

    // Level 1 opens with a red enemy in the centre lane; green fuses with it into a yellow shot.
    ASSERT_TRUE(driver.RunUntil([&] { return LowestEnemy() && LowestEnemy()->GetTransform().Position().y < 2.4f; }, 5));
    const float lane = LowestEnemy()->GetTransform().Position().x;
    Tap(2, lane);
    ASSERT_TRUE(driver.RunUntil([&] { return Count(SoundEnum::SE_Fusion) > 0; }, 2));
    EXPECT_EQ(Takeover::instance->CurrentHitCount, 1);

    // Red while green reloads, then blue while both do: two and three times the base reload.
    Tap(1, -1.0f);
    Tap(3, 1.0f);
    const auto& reloads = Shots().CoolTimeList;
    EXPECT_FLOAT_EQ(reloads[0].PracticalCoolTime, 2 * reloads[0].CoolTime);
    EXPECT_FLOAT_EQ(reloads[2].PracticalCoolTime, 3 * reloads[2].CoolTime);
    EXPECT_EQ(Takeover::instance->CurrentShotCount, 3);

    // Hands off: the next enemy reaches the warning line and starts the one limit break of the scene.
    ASSERT_TRUE(driver.RunUntil([&] { return Shots().limitBreakFlag; }, 30));
    EXPECT_EQ(Shots().limitBreakCount, 1);
    EXPECT_EQ(Count(SoundEnum::SE_LimitBreak), 1);

    // Outside active play the player line lets an enemy through ...
    ASSERT_TRUE(driver.RunUntil([&] { return LowestEnemy() && LowestEnemy()->GetTransform().Position().y < -1.7f; }, 30));
    Controller().CURRENT_GAME_STATUS = GAME_STATUS::LevelChangeInterval;
    driver.RunSeconds(0.4);
    EXPECT_FALSE(Controller().gameoverCatch);
    // ... and in active play the run ends there, once.
    Controller().CURRENT_GAME_STATUS = GAME_STATUS::Active;
    ASSERT_TRUE(driver.RunUntil([&] { return Controller().CURRENT_GAME_STATUS == GAME_STATUS::Gameover; }, 2));
    EXPECT_EQ(Count(SoundEnum::SE_Hit_PlayerLine), 1);
    EXPECT_EQ(Shots().limitBreakCount, 1);
    driver.RunSeconds(3);
    EXPECT_TRUE(Shots().EndGameMoveStopFlag);
}

// A mixed shot is a shot like the ones it came from: it flies on at its own speed, leaves at the
// top of the field well within its life time and goes back to the pool, like a primary shot.
TEST_F(ScriptedRunTest, AMixedShotFliesOffTheFieldAndGoesBackToThePool) {
    driver.RunSeconds(1.0);
    ASSERT_TRUE(driver.RunUntil([&] { return LowestEnemy() && LowestEnemy()->GetTransform().Position().y < 2.4f; }, 5));
    Tap(2, LowestEnemy()->GetTransform().Position().x);
    ASSERT_TRUE(driver.RunUntil([&] { return Count(SoundEnum::SE_Fusion) > 0; }, 2));
    BaseBullet* mixed = nullptr;
    for (BaseBullet* b : engine::FindObjectsOfType<BaseBullet>())
        if (b->live && b->_BulletColor == BulletColors::Yellow) mixed = b;
    ASSERT_NE(mixed, nullptr) << "green on the red enemy releases a yellow shot";
    const auto* life = mixed->GetComponent<BaseLifeTime>();
    ASSERT_NE(life, nullptr);
    float last = mixed->GetTransform().Position().y;
    int frames = 0;
    while (mixed->live && frames < 600) {
        driver.Step();
        ++frames;
        if (!mixed->live) break;
        const float y = mixed->GetTransform().Position().y;
        ASSERT_GT(y, last) << "frame " << frames << ": the shot flies up";
        last = y;
    }
    EXPECT_FALSE(mixed->live);
    EXPECT_FALSE(mixed->GetGameObject().ActiveSelf()) << "back in the pool";
    EXPECT_GT(last, ZintraMaker::GameRange_Max.y) << "it left at the top of the field";
    EXPECT_LT(frames * engine::HeadlessDriver::kFrameSeconds, life->LifeTime) << "before its life time ran out";
}

// Each button of the scene's canvas shows its colour's reload as a gauge that fills up over the reload.
TEST_F(ScriptedRunTest, ShotButtonsShowTheReloadGauge) {
    driver.RunSeconds(1.0);
    TouchBulletButtonGroup* red = nullptr;
    for (TouchBulletButtonGroup* b : engine::FindObjectsOfType<TouchBulletButtonGroup>()) {
        ASSERT_TRUE(b->fill) << "button " << b->ColorId << " has no gauge";
        ASSERT_TRUE(b->fillObj);
        const engine::Transform* gaugeParent = b->fill->GetTransform().Parent();
        ASSERT_NE(gaugeParent, nullptr);
        EXPECT_EQ(&gaugeParent->GetGameObject(), b->fillObj.Get()) << "the gauge is drawn in the reload overlay";
        if (b->ColorId == 1) red = b;
    }
    ASSERT_NE(red, nullptr);
    Tap(1, 0);
    const float reload = Shots().CoolTimeList[0].PracticalCoolTime;
    driver.RunSeconds(reload / 2);
    EXPECT_TRUE(red->fillObj->ActiveSelf());
    EXPECT_NEAR(red->fill->FillAmount(), 0.5f, 0.05f);
    driver.RunSeconds(reload / 2 + 0.1);
    EXPECT_FALSE(red->fillObj->ActiveSelf());
}

}  // namespace
