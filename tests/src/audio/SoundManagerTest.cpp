#include <gtest/gtest.h>

#include "audio/SoundManager.h"
#include "engine/app/HeadlessDriver.h"
#include "engine/core/Time.h"

namespace {

class SoundManagerTest : public ::testing::Test {
protected:
    engine::HeadlessDriver driver;
    SoundManager* sound = nullptr;
    void SetUp() override { sound = &engine::GameObject::Create("SoundManager").AddComponent<SoundManager>(); }
};

TEST_F(SoundManagerTest, MusicOnChannelsFourAndFiveSharesTheDefaultVoice) {
    sound->PlaySound(SoundEnum::BGM_Main);
    sound->PlaySound(SoundEnum::BGM_Clear);
    sound->PlaySound(SoundEnum::BGM_Puzzle);
    EXPECT_EQ(sound->CurrentBGMChannel, 5);
    EXPECT_EQ(sound->MusicOn(4), SoundEnum::BGM_Puzzle);
    EXPECT_EQ(sound->MusicOn(1), SoundEnum::BGM_Main) << "starting music leaves the other voices playing";
}

TEST_F(SoundManagerTest, FadeReachesSilenceOnTheRealClockWhilePaused) {
    sound->PlaySound(SoundEnum::BGM_Hard);
    engine::Time::SetTimeScale(0);
    sound->bgmFadeOut(0.5f);
    driver.RunSeconds(0.25);
    EXPECT_NEAR(sound->MusicVolume(2), 0.65f * 0.5f, 0.05f);
    driver.RunSeconds(0.3);
    EXPECT_FLOAT_EQ(sound->MusicVolume(2), 0);
}

TEST_F(SoundManagerTest, NoneAndTheUnloadedTurretHitPlayNothing) {
    sound->PlaySound(SoundEnum::None);
    sound->PlaySound(SoundEnum::SE_TurretShotHit);
    EXPECT_TRUE(sound->Played().empty());
}

}  // namespace
