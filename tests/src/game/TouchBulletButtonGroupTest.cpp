/*
 * Touches the coloured shot buttons of a started game scene and checks what a touch does to the
 * reload clocks, the shots on the field and the carried shot count. Buttons are numbered from 1
 * while CoolTimeList starts at 0, so Button(1) is read back through entry 0. A touch that is
 * accepted fires a shot and starts that colour's reload; a refused one must leave the shots, the
 * count and the clock as they were. The tests advance game time through the driver and read the
 * reload state from the shared shot list.
 */
#include <algorithm>

#include "GameSceneFixture.h"
#include "script/TypeText.h"

namespace game_test {
namespace {

class ShotButtonTest : public GameSceneFixture {
protected:
    // The base set-up has to come first; starting the scene here means a test body can touch
    // buttons at once.
    void SetUp() override {
        GameSceneFixture::SetUp();
        StartScene();
    }
};

TEST_F(ShotButtonTest, ReloadGrowsWithTheColoursAlreadyReloading) {
    TouchBulletButtonGroup& red = Button(1);
    TouchBulletButtonGroup& green = Button(2);
    TouchBulletButtonGroup& blue = Button(3);
    // The first touch finds nothing reloading and gets 1 s, the second finds one colour reloading
    // and gets 2 s, the third finds two and gets 3 s.
    Touch(red);
    Touch(green);
    Touch(blue);
    const auto& list = Shots().CoolTimeList;
    EXPECT_FLOAT_EQ(list[0].PracticalCoolTime, 1.0f);
    EXPECT_FLOAT_EQ(list[1].PracticalCoolTime, 2.0f);
    EXPECT_FLOAT_EQ(list[2].PracticalCoolTime, 3.0f);
    EXPECT_EQ(ShotsOnField(), 3);
    EXPECT_EQ(Carry().CurrentShotCount, 3);

    // Each colour is ready again after its own reload in game time, and its next reload is the base one.
    const std::int64_t touched = driver.Frames();
    const double expected[] = {1.0, 2.0, 3.0};
    for (std::size_t i = 0; i < 3; ++i) {
        // The waits follow one another but are measured from the same frame: after red's 1 s, the
        // wait for green covers just the remaining second.
        ASSERT_TRUE(driver.RunUntil([&] { return list[i].Active; }, 4));
        const double reload = static_cast<double>(driver.Frames() - touched) * engine::HeadlessDriver::kFrameSeconds;
        EXPECT_NEAR(reload, expected[i], 1.5 * engine::HeadlessDriver::kFrameSeconds) << "colour " << i + 1;
        EXPECT_FLOAT_EQ(list[i].PracticalCoolTime, 1.0f);
    }
}

TEST_F(ShotButtonTest, TouchOnAReloadingButtonDoesNothing) {
    TouchBulletButtonGroup& red = Button(1);
    Touch(red);
    // The step moves the reload clock off its starting value, so a second touch that restarted it
    // would show in CurrentCoolTime.
    driver.Step();
    const float reloaded = Shots().CoolTimeList[0].CurrentCoolTime;
    Touch(red);
    EXPECT_EQ(ShotsOnField(), 1);
    EXPECT_EQ(Carry().CurrentShotCount, 1);
    EXPECT_FLOAT_EQ(Shots().CoolTimeList[0].CurrentCoolTime, reloaded);
    EXPECT_FLOAT_EQ(Shots().CoolTimeList[0].PracticalCoolTime, 1.0f);
}

TEST_F(ShotButtonTest, TouchOutsideActivePlayDoesNothing) {
    TouchBulletButtonGroup& green = Button(2);
    for (GAME_STATUS status : {GAME_STATUS::Begin, GAME_STATUS::Pause, GAME_STATUS::Gameover,
                               GAME_STATUS::StageClear, GAME_STATUS::LevelChangeInterval, GAME_STATUS::Event}) {
        // No reset is needed between statuses, because a refused touch leaves no shot and no
        // reload behind.
        controller->CURRENT_GAME_STATUS = status;
        Touch(green);
        EXPECT_EQ(ShotsOnField(), 0) << static_cast<int>(status);
        EXPECT_TRUE(Shots().CoolTimeList[1].Active);
    }
    EXPECT_EQ(Carry().CurrentShotCount, 0);
}

// The shot starts on the z = 0 plane exactly under the finger, seen through the play-field camera,
// also from the raised puzzle camera presets.
TEST_F(ShotButtonTest, ShotStartsUnderTheFinger) {
    const struct {
        engine::Vector3 camera;
        float fieldOfView;
        engine::Vector2 finger;
    } cases[] = {
        {{0, 0, -10}, 32, {900, 250}},
        {{0, 0.3f, -10}, 34, {540, 300}},
        {{0, 0.6f, -10}, 36, {120, 400}},
        {{0.5f, -0.4f, -12}, 30, {700, 960}},
    };
    TouchBulletButtonGroup& blue = Button(3);
    engine::Camera& camera = *engine::Camera::Main();
    for (const auto& c : cases) {
        camera.GetTransform().SetPosition(c.camera);
        camera.fieldOfView = c.fieldOfView;
        const auto before = engine::FindObjectsOfType<ShotMark>();
        // Lets blue finish the reload from the previous case, 1 s for a lone colour. The size
        // check below also relies on the earlier shots still being found after these 3 s.
        driver.RunSeconds(3);
        Touch(blue, c.finger);
        const auto after = engine::FindObjectsOfType<ShotMark>();
        ASSERT_EQ(after.size(), before.size() + 1) << c.camera.y;
        const auto made = std::find_if(after.begin(), after.end(), [&](ShotMark* shot) {
            return std::find(before.begin(), before.end(), shot) == before.end();
        });
        ASSERT_NE(made, after.end());
        const engine::Vector3 p = (*made)->GetTransform().Position();
        EXPECT_FLOAT_EQ(p.z, 0);
        // Projecting the shot back through the same camera tests its place for any preset without
        // repeating the calculation that put it there.
        const engine::Vector3 seen = camera.WorldToScreenPoint(p);
        EXPECT_NEAR(seen.x, c.finger.x, 0.05f) << c.camera.y;
        EXPECT_NEAR(seen.y, c.finger.y, 0.05f) << c.camera.y;
    }
}

TEST_F(ShotButtonTest, ButtonMirrorsTheReload) {
    engine::GameObject& overlay = engine::GameObject::Create("Fill");
    TouchBulletButtonGroup& red = Button(1);
    red.fillObj = &overlay;
    red.fill = &overlay.AddComponent<engine::Image>();
    red.m_button = &red.GetGameObject().AddComponent<engine::Button>();
    engine::GameObject& notice = engine::GameObject::Create("TypeText");
    notice.AddComponent<engine::Text>().text = "Typed before";
    red.m_typeText = &notice.AddComponent<TypeText>();
    // At 0.02 s a character the 13 characters of "Rebuilding..." take about 0.26 s, so the text is
    // complete at the 0.5 s check.
    red.m_typeText->typeTime = 0.02f;
    Touch(red);
    driver.Step();
    EXPECT_EQ(red.m_typeText->text->text, "R") << "typed one character at a time";
    driver.RunSeconds(0.5);
    EXPECT_FALSE(red.m_button->interactable);
    EXPECT_TRUE(overlay.ActiveSelf());
    EXPECT_EQ(red.m_typeText->text->text, "Rebuilding...");
    EXPECT_NEAR(red.fill->FillAmount(), 0.5f, 0.05f);
    // Brings the total to about 1.1 s, just past the 1 s reload.
    driver.RunSeconds(0.6);
    EXPECT_TRUE(red.m_button->interactable);
    EXPECT_FALSE(overlay.ActiveSelf());
    EXPECT_FALSE(red.m_typeText->GetGameObject().ActiveSelf());
}

TEST_F(ShotButtonTest, DuringTheLimitBreakEveryTouchFires) {
    TouchBulletButtonGroup& red = Button(1);
    Shots().LimitBreak();
    // Five touches in successive frames: with the usual 1 s reload the last four would be refused.
    for (int i = 0; i < 5; ++i) {
        Touch(red);
        driver.Step();
    }
    EXPECT_EQ(ShotsOnField(), 5);
    EXPECT_TRUE(Shots().CoolTimeList[0].Active);
}

}  // namespace
}  // namespace game_test
