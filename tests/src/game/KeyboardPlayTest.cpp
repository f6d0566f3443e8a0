// Keyboard play and focus loss on the real game scene: keys fire through the shot buttons exactly as touches do,
// Space and a lost focus press the pause button only where it shows, and a window without focus is silent.
#include <vector>

#include "effects/ParticleManager.h"
#include "effects/PauseButtonGroup.h"
#include "effects/PauseGroup.h"
#include "engine/audio/AudioService.h"
#include "engine/input/Input.h"
#include "game/KeyboardPlay.h"
#include "levels/BaseStageEmitter.h"
#include "src/effects/RunFlowFixture.h"

namespace runflow_test {
namespace {

using engine::KeyCode;

// Shared helpers for the suites below. Input is queued on the driver and takes a frame to act, so
// the tests step after a key or focus change before they read its result.
class KeyboardPlayTest : public RunFlowFixture {
protected:
    // What a shot left behind: where its touch effect started, and the reload it set.
    struct Fired {
        EffectKeys effect;
        engine::Vector3 position;
        float reload;
        bool operator==(const Fired&) const = default;
    };

    // The scene must hold a button with this ColorId: a miss is recorded by the expectation, but
    // the pointer is dereferenced either way.
    static TouchBulletButtonGroup& ButtonOf(int colorId) {
        TouchBulletButtonGroup* found = nullptr;
        for (TouchBulletButtonGroup* b : engine::FindObjectsOfType<TouchBulletButtonGroup>())
            if (b->ColorId == colorId) found = b;
        EXPECT_NE(found, nullptr) << colorId;
        return *found;
    }
    // Positions of the shot touch effects played since index `from`, oldest first. Callers take
    // `from` as the size of Played() before the input; effects of other kinds played in the same
    // frames are skipped.
    std::vector<engine::Vector3> TouchEffectsSince(std::size_t from) const {
        std::vector<engine::Vector3> out;
        const auto& played = ParticleManager::Instance().Played();
        for (std::size_t i = from; i < played.size(); ++i) {
            const EffectKeys key = played[i].key;
            if (key == EffectKeys::TouchBullet_Red || key == EffectKeys::TouchBullet_Green ||
                key == EffectKeys::TouchBullet_Blue)
                out.push_back(played[i].position);
        }
        return out;
    }
    // True once no colour is reloading; an entry is inactive while its reload runs.
    bool AllLoaded() {
        for (const PlayerCoolTimeClass& c : Shots().CoolTimeList)
            if (!c.Active) return false;
        return true;
    }
    // Lanes count from 0 and number keys from 1, so lane 6 gives Num7. This needs the number keys
    // to be consecutive in KeyCode.
    static KeyCode LaneKey(int lane) { return static_cast<KeyCode>(static_cast<int>(KeyCode::Num1) + lane); }
    void Focus(bool focused) {
        engine::Input::State().QueueFocus(focused);
        driver.Step();
    }
};

// One volley of the three colours into chosen lanes, once by keys and once by taps on the same points:
// the same shot positions, the same growing reloads, the same shot count.
class KeyboardShotsTest : public KeyboardPlayTest, public ::testing::WithParamInterface<const char*> {};

// Fires the same volley twice in one run, first by keys and then by taps, and compares the two
// results shot by shot.
TEST_P(KeyboardShotsTest, KeyboardShotsEqualTouchShots) {
    Launch(GetParam());
    // Long enough to pass the opening, during which the UI is locked and no shot could fire; the
    // assert below confirms it.
    driver.RunSeconds(4.6);
    ASSERT_FALSE(UIManager_Game::Locked());
    // The colour ids start at 1, the lanes at 0. Lanes 0 and 6 are the two edges of the field.
    const struct {
        int colorId;
        KeyCode key;
        int lane;
    } volley[] = {{1, KeyCode::Z, 0}, {2, KeyCode::X, 3}, {3, KeyCode::C, 6}};

    // Returns each shot's effect position and reload, in volley order. Both ways share this one
    // body, so they differ only in the input itself.
    const auto fire = [&](bool keyboard) {
        std::vector<std::pair<engine::Vector3, float>> out;
        const int shotsBefore = Carry().CurrentShotCount;
        for (const auto& shot : volley) {
            // Taken before the input, so that only this shot's effect is counted below.
            const std::size_t from = ParticleManager::Instance().Played().size();
            if (keyboard) {
                // The lane key goes in a frame ahead of the colour key, so the lane is already
                // chosen when the shot is fired.
                driver.Key(LaneKey(shot.lane));
                driver.Step();
                driver.Key(shot.key);
                driver.Step();
            } else {
                // The screen point on this button's strip that belongs to the lane: a tap there
                // must do what the two keys do.
                const std::optional<engine::Vector2> point =
                    KeyboardPlay::Of(driver.GetWorld()).LanePoint(ButtonOf(shot.colorId), shot.lane);
                EXPECT_TRUE(point.has_value());
                if (point) driver.Tap(*point);
            }
            driver.Step();
            const std::vector<engine::Vector3> effects = TouchEffectsSince(from);
            EXPECT_EQ(effects.size(), 1u) << (keyboard ? "keyboard" : "touch") << " lane " << shot.lane;
            // A missing effect still adds an entry, at the zero position, so index i keeps meaning
            // the same shot in both results. The reload is read right after its own shot; colour 3
            // is entry 2 of the list.
            out.push_back({effects.empty() ? engine::Vector3{} : effects.front(),
                           Shots().CoolTimeList[static_cast<std::size_t>(shot.colorId - 1)].PracticalCoolTime});
        }
        EXPECT_EQ(Carry().CurrentShotCount - shotsBefore, 3);
        return out;
    };
    const auto keys = fire(true);
    // The touch volley must start with every colour loaded, as the key volley did; a reload still
    // running would lengthen its reloads and the comparison would fail.
    ASSERT_TRUE(driver.RunUntil([&] { return AllLoaded(); }, 8));
    const auto touches = fire(false);
    ASSERT_EQ(keys.size(), touches.size());
    const auto& points = Shots().StageEmitter->EmitPointList;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        EXPECT_NEAR(keys[i].first.x, touches[i].first.x, 1e-4f) << i;
        EXPECT_NEAR(keys[i].first.y, touches[i].first.y, 1e-4f) << i;
        // Agreement alone would also hold if both ways used the same wrong lane, so the key shot
        // is checked against the emitter's own point too.
        EXPECT_NEAR(keys[i].first.x, points[static_cast<std::size_t>(volley[i].lane)]->Position().x, 0.01f)
            << "the shot leaves under lane " << volley[i].lane;
        EXPECT_FLOAT_EQ(keys[i].second, touches[i].second) << i;
    }
    // The reload penalty: each colour fired while others reload waits one base reload longer.
    EXPECT_LT(keys[0].second, keys[1].second);
    EXPECT_LT(keys[1].second, keys[2].second);
}

INSTANTIATE_TEST_SUITE_P(Modes, KeyboardShotsTest, ::testing::Values("Game", "Game_Quick"));

// Tries the three refusals in turn while the count stays at one shot. Green and blue have not been
// fired before, so a reload cannot be what stops them: only the lock, then only the pause.
TEST_F(KeyboardPlayTest, KeysFireNothingWhileReloadingLockedOrPaused) {
    Launch("Game");
    driver.RunSeconds(4.6);
    const int before = Carry().CurrentShotCount;
    driver.Key(KeyCode::Z);
    driver.Step();
    driver.Key(KeyCode::Z);
    driver.Step();
    EXPECT_EQ(Carry().CurrentShotCount, before + 1) << "red was reloading";
    UIManager_Game::Lock();
    driver.Key(KeyCode::X);
    driver.Step();
    // Unlocked before Space is pressed, so the last check meets the pause alone.
    UIManager_Game::Unlock();
    EXPECT_EQ(Carry().CurrentShotCount, before + 1) << "the UI was locked";
    driver.Key(KeyCode::Space);
    driver.Step();
    ASSERT_EQ(Controller().CURRENT_GAME_STATUS, GAME_STATUS::Pause);
    driver.Key(KeyCode::C);
    driver.Step();
    EXPECT_EQ(Carry().CurrentShotCount, before + 1) << "paused";
}

// Lanes run from 0 to 6, and an arrow at either edge leaves the lane where it is.
TEST_F(KeyboardPlayTest, LaneKeysAndArrowsChooseTheLane) {
    Launch("Game");
    driver.RunSeconds(4.6);
    KeyboardPlay& keyboard = KeyboardPlay::Of(driver.GetWorld());
    EXPECT_EQ(keyboard.Lane(), KeyboardPlay::kCentreLane);
    driver.Key(KeyCode::Num7);
    driver.Step();
    EXPECT_EQ(keyboard.Lane(), 6);
    driver.Key(KeyCode::Right);
    driver.Step();
    EXPECT_EQ(keyboard.Lane(), 6) << "the right edge holds";
    driver.Key(KeyCode::Num1);
    driver.Step();
    driver.Key(KeyCode::Left);
    driver.Step();
    EXPECT_EQ(keyboard.Lane(), 0) << "the left edge holds";
    // Starts from lane 0: were the arrow applied once for each button that asks, the lane would be
    // 3 instead of 1.
    driver.Key(KeyCode::Right);
    driver.Step();
    EXPECT_EQ(keyboard.Lane(), 1) << "three buttons ask each frame; one arrow moves one lane";
}

// Space and a lost focus pause as the pause button does, in Arcade and Quick, only while it shows.
class PauseKeyTest : public KeyboardPlayTest, public ::testing::WithParamInterface<const char*> {};

// Walks one level through three stages: before the pause button shows, while it shows, and after
// the pause has been used.
TEST_P(PauseKeyTest, SpaceAndFocusLossPauseOnlyWhereThePauseButtonShows) {
    Launch(GetParam());
    // The opening: the pause button is not shown yet, so neither pauses.
    driver.Key(KeyCode::Space);
    driver.Step();
    EXPECT_NE(Controller().CURRENT_GAME_STATUS, GAME_STATUS::Pause);
    Focus(false);
    EXPECT_NE(Controller().CURRENT_GAME_STATUS, GAME_STATUS::Pause);
    // Focus must come back before the opening ends, because a window still without focus is paused
    // as soon as the button shows, and Space would then not be what paused it.
    Focus(true);

    driver.RunSeconds(4.6);
    ASSERT_TRUE(Shown(Canvas().m_PauseButtonGroup));
    driver.Key(KeyCode::Space);
    driver.Step();
    EXPECT_EQ(Controller().CURRENT_GAME_STATUS, GAME_STATUS::Pause);
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    EXPECT_TRUE(Shown(Canvas().m_PauseGroup));
    EXPECT_FALSE(Shown(Canvas().m_PauseButtonGroup));
    // Escape stays the back key: it closes the pause panel.
    driver.Key(KeyCode::Escape);
    driver.Step();
    EXPECT_EQ(Controller().CURRENT_GAME_STATUS, GAME_STATUS::Active);
    // Once used, the level's pause is gone: neither Space nor a lost focus pauses again.
    driver.Key(KeyCode::Space);
    driver.Step();
    Focus(false);
    // One check after both inputs is enough here, as neither may leave the level paused.
    EXPECT_EQ(Controller().CURRENT_GAME_STATUS, GAME_STATUS::Active);
}

INSTANTIATE_TEST_SUITE_P(Modes, PauseKeyTest, ::testing::Values("Game", "Game_Quick"));

// Losing focus must give the whole paused state, with time stopped, the panel up and the shot
// buttons hidden, and regaining it must not resume play by itself.
TEST_F(KeyboardPlayTest, FocusLossPausesAsThePauseButtonDoes) {
    Launch("Game");
    driver.RunSeconds(4.6);
    Focus(false);
    EXPECT_EQ(Controller().CURRENT_GAME_STATUS, GAME_STATUS::Pause);
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    EXPECT_TRUE(Shown(Canvas().m_PauseGroup));
    EXPECT_FALSE(Shown(Canvas().m_TouchBulletGroup));
    Focus(true);
    EXPECT_EQ(Controller().CURRENT_GAME_STATUS, GAME_STATUS::Pause) << "coming back keeps the pause panel";
}

// Focus is lost once and never returned, so the loss has to be remembered: it does nothing at one
// second, then pauses without further input when the button appears.
TEST_F(KeyboardPlayTest, AFocusLostDuringTheOpeningPausesWhenThePauseButtonShows) {
    Launch("Game");
    Focus(false);
    driver.RunSeconds(1);
    EXPECT_NE(Controller().CURRENT_GAME_STATUS, GAME_STATUS::Pause);
    ASSERT_TRUE(driver.RunUntil([&] { return Controller().CURRENT_GAME_STATUS == GAME_STATUS::Pause; }, 6));
    EXPECT_TRUE(Shown(Canvas().m_PauseGroup));
}

TEST_F(KeyboardPlayTest, PuzzleIgnoresSpaceAndFocusLoss) {
    Launch("Game", [](Takeover&) {});
    // The type is changed on the running controller before the opening is over, so the Game scene
    // is in Puzzle when Space and the focus loss arrive.
    Controller().CURRENT_GAME_TYPE = GAME_TYPE::Puzzle;
    driver.RunSeconds(4.6);
    driver.Key(KeyCode::Space);
    driver.Step();
    Focus(false);
    EXPECT_NE(Controller().CURRENT_GAME_STATUS, GAME_STATUS::Pause);
}

// Silence is kept apart from the volume: the master level reads the same with and without focus,
// so no level has to be restored when focus returns.
TEST_F(KeyboardPlayTest, AWindowWithoutFocusIsSilentAndKeepsItsLevels) {
    Launch("Game");
    engine::AudioService& audio = engine::AudioService::Of(driver.GetWorld());
    const float master = audio.Level(engine::kMasterGroup);
    Focus(false);
    EXPECT_TRUE(audio.Silenced());
    EXPECT_EQ(audio.Level(engine::kMasterGroup), master);
    Focus(true);
    EXPECT_FALSE(audio.Silenced());
}

}  // namespace
}  // namespace runflow_test
