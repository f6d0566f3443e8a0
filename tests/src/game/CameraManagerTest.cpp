#include "GameSceneFixture.h"
#include "comfort/ComfortSettings.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "game/CameraController.h"

namespace game_test {
namespace {

class CameraManagerTest : public GameSceneFixture {
protected:
    void SetUp() override {
        GameSceneFixture::SetUp();
        StartScene();
    }
};

TEST_F(CameraManagerTest, FindsBothCamerasAndStartsWithTheShakeOff) {
    EXPECT_EQ(Cameras().MainCamera.Get(), engine::GameObject::Find("RegularCamera")->GetComponent<engine::Camera>());
    EXPECT_TRUE(Cameras().UICamera);
    ASSERT_TRUE(Cameras().m_Quake);
    EXPECT_FALSE(Cameras().m_Quake->Enabled());
}

TEST_F(CameraManagerTest, WeakerShakeIsIgnoredAndStrongerOneReplaces) {
    Cameras().ShakeCamera(5);
    Cameras().ShakeCamera(1);
    EXPECT_EQ(Cameras().CurrentShakeCameraLevel, 5);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.25f);
    driver.RunSeconds(5);
    EXPECT_EQ(Cameras().CurrentShakeCameraLevel, 0);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);

    Cameras().ShakeCamera(1);
    driver.Step();
    Cameras().ShakeCamera(5);
    EXPECT_EQ(Cameras().CurrentShakeCameraLevel, 5);
    EXPECT_FLOAT_EQ(Cameras().CurrentShakeTime, 0);
    EXPECT_FLOAT_EQ(Cameras().ShakeTime, 1.0f);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.25f);
    EXPECT_TRUE(Cameras().m_Quake->Enabled());
    EXPECT_FLOAT_EQ(Cameras().m_Quake->X, 0.2f);
    Cameras().ShakeCamera(0);
    EXPECT_EQ(Cameras().CurrentShakeCameraLevel, 5);
    // A level past the settings says so and leaves the running shake as it is.
    Cameras().ShakeCamera(99);
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Warning, "no shake settings for level 99"));
    EXPECT_EQ(Cameras().CurrentShakeCameraLevel, 5);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.25f);
}

// Reduced motion: the picture moves a quarter as far; the slow motion and the length stay.
TEST_F(CameraManagerTest, ReducedMotionShakesThePictureLessButKeepsTheTimeScale) {
    ComfortSettings::Of(driver.GetWorld()).Set(ComfortSettings::Option::ReduceMotion, true);
    Cameras().ShakeCamera(5);
    EXPECT_FLOAT_EQ(Cameras().m_Quake->X, 0.05f);
    EXPECT_FLOAT_EQ(Cameras().m_Quake->Y, 0.05f);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.25f);
    EXPECT_FLOAT_EQ(Cameras().ShakeTime, 1.0f);
}

// A level-4 shake lasts 0.5 s of game time at time scale 0.5: one real second.
TEST_F(CameraManagerTest, ShakeLengthIsCountedInGameTime) {
    Cameras().ShakeCamera(4);
    driver.RunSeconds(0.9);
    EXPECT_EQ(Cameras().CurrentShakeCameraLevel, 4);
    driver.RunSeconds(0.2);
    EXPECT_EQ(Cameras().CurrentShakeCameraLevel, 0);
    EXPECT_FALSE(Cameras().m_Quake->Enabled());
}

TEST_F(CameraManagerTest, PauseIsNotUndoneByAShake) {
    Cameras().ShakeCamera(3);
    engine::Time::SetTimeScale(0);
    driver.RunSeconds(3);
    EXPECT_EQ(Cameras().CurrentShakeCameraLevel, 3) << "no game time passes while paused";
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.0f);
    Cameras().StopShake();
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.0f);
    engine::Time::SetTimeScale(1);
    driver.RunSeconds(0.35);
    EXPECT_EQ(Cameras().CurrentShakeCameraLevel, 0);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);
}

// A hit in the frame of the pause shakes the camera, but the field stays frozen under the pause panel.
TEST_F(CameraManagerTest, ShakeStartedWhilePausedKeepsThePause) {
    engine::Time::SetTimeScale(0);
    Cameras().ShakeCamera(4);
    EXPECT_EQ(Cameras().CurrentShakeCameraLevel, 4);
    EXPECT_TRUE(Cameras().m_Quake->Enabled());
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.0f);
    driver.RunSeconds(2);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.0f);
    EXPECT_EQ(Cameras().CurrentShakeCameraLevel, 4);
    // Resumed at normal speed, the shake's 0.5 s of game time run out in half a second.
    engine::Time::SetTimeScale(1);
    driver.RunSeconds(0.45);
    EXPECT_EQ(Cameras().CurrentShakeCameraLevel, 4);
    driver.RunSeconds(0.1);
    EXPECT_EQ(Cameras().CurrentShakeCameraLevel, 0);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);
}

TEST_F(CameraManagerTest, HeldShakeRunsUntilEnded) {
    Cameras().StartSwitchShake(1);
    Cameras().ShakeCamera(1);
    driver.RunSeconds(2);
    EXPECT_EQ(Cameras().CurrentShakeCameraLevel, 1);
    EXPECT_TRUE(Cameras().m_Quake->Enabled());
    Cameras().EndSwitchShake();
    EXPECT_FALSE(Cameras().m_Quake->Enabled());
}

struct AspectCase {
    int width, height;
    engine::ViewportRect expected;
};

class CalcAspectTest : public ::testing::TestWithParam<AspectCase> {
protected:
    engine::HeadlessDriver driver;
};

TEST_P(CalcAspectTest, ViewportKeepsNineBySixteen) {
    const AspectCase c = GetParam();
    engine::Screen::SetSize(c.width, c.height);
    const engine::ViewportRect r = CameraController::calcAspect(9, 16);
    EXPECT_NEAR(r.x, c.expected.x, 1e-3f);
    EXPECT_NEAR(r.y, c.expected.y, 1e-3f);
    EXPECT_NEAR(r.width, c.expected.width, 1e-3f);
    EXPECT_NEAR(r.height, c.expected.height, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Screens, CalcAspectTest,
                         ::testing::Values(AspectCase{1080, 1920, {0, 0, 1, 1}},
                                           // Taller: bands above and below (a = 0.8205).
                                           AspectCase{1080, 2340, {0, 0.0897f, 1, 0.8205f}},
                                           // Wider: bands left and right (a = 4/3).
                                           AspectCase{1440, 1920, {0.125f, 0, 0.75f, 1}}));

TEST(CameraControllerTest, CreationFitsTheCameraItSitsOn) {
    engine::HeadlessDriver driver;
    engine::Screen::SetSize(1080, 2340);
    engine::GameObject& go = engine::GameObject::Create("UICamera");
    auto& camera = go.AddComponent<engine::Camera>();
    go.AddComponent<CameraController>();
    EXPECT_NEAR(camera.rect.height, 0.8205f, 1e-3f);

    // The window is dragged wider: the next frame puts the bands at the sides.
    engine::Screen::SetSize(1440, 1920);
    driver.Step();
    EXPECT_NEAR(camera.rect.x, 0.125f, 1e-3f);
    EXPECT_NEAR(camera.rect.width, 0.75f, 1e-3f);
    EXPECT_NEAR(camera.rect.height, 1, 1e-3f);
}

}  // namespace
}  // namespace game_test
