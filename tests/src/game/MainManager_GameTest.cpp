/*
 * Checks how a run moves between its states on the game scene: start, level end, stage clear and
 * game over, and which music goes with each level. A test sets the fixture's start level, game
 * type or level list first and then calls StartScene. Most then raise a flag, such as EmitComplate
 * or gameoverCatch, and step the driver so that the controller acts on it in its own frame. The
 * outcome is read from the controller, the shot manager, the sounds played and the carried
 * Takeover.
 */
#include "GameSceneFixture.h"

namespace game_test {
namespace {

using MainManagerGameTest = GameSceneFixture;

TEST_F(MainManagerGameTest, RunIsActiveFromItsFirstFrame) {
    StartScene();
    EXPECT_EQ(controller->CURRENT_GAME_STATUS, GAME_STATUS::Active);
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    EXPECT_EQ(CurrentLevelObject().starts, 1);
    EXPECT_EQ(Shots().CurrentLevel, 1);
    EXPECT_EQ(Shots().CoolTimeList.size(), 3u);
}

// LevelEnd is called directly with no frame in between, so a changed status or level could only
// come from that call.
TEST_F(MainManagerGameTest, LevelEndOutsideActivePlayIsIgnored) {
    StartScene();
    for (GAME_STATUS status : {GAME_STATUS::Begin, GAME_STATUS::Pause, GAME_STATUS::Gameover, GAME_STATUS::StageClear,
                               GAME_STATUS::LevelChangeInterval, GAME_STATUS::Event}) {
        controller->CURRENT_GAME_STATUS = status;
        controller->LevelEnd();
        EXPECT_EQ(controller->CURRENT_GAME_STATUS, status);
        EXPECT_EQ(Shots().CurrentLevel, 1);
    }
}

TEST_F(MainManagerGameTest, LastArcadeLevelEndsInAStageClear) {
    // Starting on the last level leaves no next one, so its end has to be the clear.
    startLevel = kLevels;
    StartScene();
    // Forgets the sounds of the scene's start, so the checks below see only what the clear plays.
    Sound().ClearPlayed();
    Shots().EmitComplate = true;
    driver.Step();
    EXPECT_EQ(controller->CURRENT_GAME_STATUS, GAME_STATUS::StageClear);
    EXPECT_TRUE(Shots().ClearFlag);
    // The clear fanfare after 0.6 s, the clear music 5.25 + 0.25 s later, on the real clock even when paused.
    engine::Time::SetTimeScale(0);
    driver.RunSeconds(0.7);
    EXPECT_TRUE(Sound().WasPlayed(SoundEnum::SE_Clear));
    // By now 0.7 + 5.6 = 6.3 s have passed, just beyond the 0.6 + 5.25 + 0.25 = 6.1 s at which the
    // music is due.
    driver.RunSeconds(5.6);
    EXPECT_TRUE(Sound().WasPlayed(SoundEnum::BGM_Clear));
    EXPECT_EQ(Carry().TakeoverSoundEnum, SoundEnum::BGM_Clear);
    controller->LevelEnd();
    EXPECT_EQ(controller->CURRENT_GAME_STATUS, GAME_STATUS::StageClear) << "a clear is final for the scene";
}

// One frame takes the run from level 1 to level 2, already active and with the new level started
// once.
TEST_F(MainManagerGameTest, QuickLevelsFollowWithoutAPause) {
    type = GAME_TYPE::Quick;
    StartScene();
    Shots().EmitComplate = true;
    driver.Step();
    EXPECT_EQ(Shots().CurrentLevel, 2);
    EXPECT_EQ(controller->CURRENT_GAME_STATUS, GAME_STATUS::Active);
    EXPECT_EQ(CurrentLevelObject().starts, 1);
}

TEST_F(MainManagerGameTest, GameOverHappensOnceInTheControllersNextFrame) {
    StartScene();
    controller->gameoverCatch = true;
    driver.Step();
    EXPECT_EQ(controller->CURRENT_GAME_STATUS, GAME_STATUS::Gameover);
    EXPECT_TRUE(Sound().WasPlayed(SoundEnum::SE_Hit_PlayerLine));
    EXPECT_EQ(Cameras().CurrentShakeCameraLevel, 5);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.25f);
    EXPECT_EQ(Carry().AdsCount, 1);
    const float played = Carry().CurrentPlayTime;
    EXPECT_FALSE(Shots().EndGameMoveStopFlag);
    // Time runs at a quarter here, so 1.1 real seconds are only 0.275 s of game time: a delay on
    // the scaled clock would not be over yet.
    driver.RunSeconds(1.1);
    EXPECT_TRUE(Shots().EndGameMoveStopFlag) << "the field stops one real second after the game over";
    // A second hit after the game over must count nothing again, neither the ad counter nor the
    // play time.
    controller->gameoverCatch = true;
    driver.RunSeconds(1);
    EXPECT_EQ(Carry().AdsCount, 1);
    EXPECT_FLOAT_EQ(Carry().CurrentPlayTime, played) << "play time stops with the run";
}

// `alreadyPlaying` is the key the Takeover brings into the scene, and `restarted` tells whether
// the scene itself must play the expected music.
struct MusicCase {
    int startLevel;
    SoundEnum alreadyPlaying;
    SoundEnum expected;
    bool restarted;
};

class StartMusicTest : public GameSceneFixture, public ::testing::WithParamInterface<MusicCase> {};

TEST_P(StartMusicTest, SceneStartsTheMusicOfItsLevel) {
    const MusicCase c = GetParam();
    startLevel = c.startLevel;
    // A music key recorded by an earlier scene of the run.
    engine::GameObject& carried = engine::GameObject::Create("Takeover");
    carried.AddComponent<Takeover>().StartLevelId = c.startLevel;
    carried.GetComponent<Takeover>()->TakeoverSoundEnum = c.alreadyPlaying;
    StartScene();
    EXPECT_EQ(Carry().TakeoverSoundEnum, c.expected);
    // When the carried key already matches, the music must run on, so the scene may not play it
    // again.
    EXPECT_EQ(Sound().WasPlayed(c.expected), c.restarted);
}

// Levels 14 and 15 are the two sides of the change to the hard music. Level 20 replaces a carried
// main theme; levels 3 and 16 keep what they were given.
INSTANTIATE_TEST_SUITE_P(Levels, StartMusicTest,
                         ::testing::Values(MusicCase{1, SoundEnum::None, SoundEnum::BGM_Main, true},
                                           MusicCase{14, SoundEnum::None, SoundEnum::BGM_Main, true},
                                           MusicCase{15, SoundEnum::None, SoundEnum::BGM_Hard, true},
                                           MusicCase{20, SoundEnum::BGM_Main, SoundEnum::BGM_Hard, true},
                                           MusicCase{3, SoundEnum::BGM_Main, SoundEnum::BGM_Main, false},
                                           MusicCase{16, SoundEnum::BGM_Hard, SoundEnum::BGM_Hard, false}));

TEST_F(MainManagerGameTest, HardMusicTakesOverWhenLevelFifteenBegins) {
    std::unique_ptr<LevelCatalog> many = std::make_unique<LevelCatalog>();
    // Repeats the first level 16 times, so that level 15 exists and is not the last one.
    for (int i = 0; i < 16; ++i) many->LevelObjList.push_back(levels->LevelObjList[0]);
    levels = std::move(many);
    startLevel = 14;
    StartScene();
    Shots().EmitComplate = true;
    driver.Step();
    ASSERT_EQ(Shots().CurrentLevel, 15);
    EXPECT_FALSE(Sound().WasPlayed(SoundEnum::BGM_Hard));
    // After 0.5 s the old music is almost silent and the new one has not begun; 0.2 s later, at
    // 0.7 s, the gap is over and it has.
    driver.RunSeconds(0.5);
    EXPECT_FALSE(Sound().WasPlayed(SoundEnum::BGM_Hard)) << "the old music fades for 0.5 s, then a gap";
    EXPECT_LT(Sound().MusicVolume(1), 0.1f);
    driver.RunSeconds(0.2);
    EXPECT_TRUE(Sound().WasPlayed(SoundEnum::BGM_Hard));
    EXPECT_EQ(Carry().TakeoverSoundEnum, SoundEnum::BGM_Hard);
}

}  // namespace
}  // namespace game_test
