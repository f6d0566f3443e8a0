// The tutorial scene played through with scripted touches on the shot strips, and the first launch of a
// new player: title, tutorial, title.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "src/title/TitleSceneFixture.h"
#include "src/tutorial/TutorialFinger.h"

#include "audio/SoundButton.h"
#include "core/ObjectPool.h"
#include "effects/CanvasGame.h"
#include "engine/core/Journal.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderService.h"
#include "field/BaseEnemy.h"
#include "game/GameManager.h"
#include "game/MainManager_Game.h"
#include "game/TouchBulletGroup.h"
#include "script/TypeText.h"
#include "title/ConfigGroup.h"
#include "tutorial/TutorialEventObject.h"
#include "tutorial/TutorialMessageGroup.h"
#include "ui/UIManager_Game.h"

namespace {

bool InTutorial() {
    const MainManager_Game* controller = MainManager_Game::Instance.Get();
    return controller && controller->tutorialMode;
}

bool OnTitle() { return MainManager_Title::Instance.Get() != nullptr; }

// What the player sees while a wave is on the field: the shot strips shown (R, G, B in strip order)
// and the lesson panel up, if any.
std::string Phase() {
    CanvasGame* canvas = MainManager_Game::Canvas();
    if (!canvas) return "";
    std::string phase;
    for (const auto& button : canvas->m_TouchBulletGroup->buttonList)
        if (button->GetGameObject().ActiveInHierarchy()) phase += "RGB"[button->ColorId - 1];
    const TutorialMessageGroup& m = *canvas->m_TutorialMessageGroup;
    if (m.RBGroup->m_canvasgroup->alpha > 0) phase += " red+blue";
    if (m.BGGroup->m_canvasgroup->alpha > 0) phase += " blue+green";
    if (m.RGGroup->m_canvasgroup->alpha > 0) phase += " red+green";
    return phase;
}

int SavesIn(const std::string& journal) {
    std::ifstream in(journal);
    int saves = 0;
    for (std::string line; std::getline(in, line);) saves += line.find("\"save written\"") != std::string::npos;
    return saves;
}

}  // namespace

class TutorialTest : public TitleSceneFixture {
protected:
    std::vector<std::string> phases;
    std::string journal;

    void TearDown() override { engine::Journal::Close(); }

    void OpenJournal() {
        journal = userDir.Path() + "/journal.jsonl";
        std::string error;
        ASSERT_TRUE(engine::Journal::Open(journal, error)) << error;
    }

    testing_support::TutorialFinger finger;

    // The scripted finger's frame, noting the phase while a wave is on the field.
    void PlayOneFrame() {
        if (GameManager::HasInstance() && MainManager_Game::Canvas() && GameManager::Instance().EnemyCount > 0)
            if (const std::string phase = Phase(); phases.empty() || phases.back() != phase) phases.push_back(phase);
        finger.Play(driver);
    }

    // Plays the tutorial scene from where it is to the title; false when it does not get there in time.
    bool PlayToTitle(double maxSeconds = 400) {
        return driver.RunUntil([&] {
            if (OnTitle()) return true;
            PlayOneFrame();
            return false;
        }, maxSeconds);
    }

    PlayerData& Live() { return *SaveManager::Instance().TmpPlayerData; }
};

TEST_F(TutorialTest, ANewPlayersFirstLaunchGoesThroughTheTutorialToTheTitleAndWritesTutorialEndOnce) {
    tutorialPlayed = false;
    OpenJournal();
    Launch();
    ASSERT_TRUE(driver.RunUntil(InTutorial, 1)) << "a new player is sent to the tutorial at once";
    EXPECT_EQ(Live().TutorialEnd, 0);
    const int savesBefore = SavesIn(journal);

    ASSERT_TRUE(PlayToTitle()) << "the tutorial ends on the title; last phase: " << (phases.empty() ? "" : phases.back());
    // Each wave was cleared with the buttons shown at its step (the scripted finger presses only those).
    const std::vector<std::string> expected = {"R", "G", "B", "RB", "RGB", "R red+blue", "B blue+green", "G red+green"};
    EXPECT_EQ(phases, expected);
    EXPECT_EQ(Live().TutorialEnd, 1);
    EXPECT_EQ(StoredRecord().TutorialEnd, 1);
    EXPECT_EQ(SavesIn(journal) - savesBefore, 1) << "TutorialEnd is written once, and nothing else is saved";

    // Back on the title the player stays there: the logo intro, then a title that takes touches.
    ASSERT_TRUE(driver.RunUntil([] { return !UIManager_Title::Locked(); }, 4));
    driver.RunSeconds(2);
    EXPECT_TRUE(OnTitle());
    EXPECT_FALSE(InTutorial());
}

TEST_F(TutorialTest, ALaterLaunchStaysOnTheTitle) {
    LaunchReady();
    driver.RunSeconds(2);
    EXPECT_TRUE(OnTitle());
    EXPECT_FALSE(InTutorial());
}

TEST_F(TutorialTest, TheSettingsButtonReplaysTheTutorialWhichSavesNothing) {
    OpenJournal();
    LaunchReady();
    Controller().ToConfig();
    driver.Step();
    TapOn(*Canvas().m_ConfigGroup->ButtonObj_Tutorial);
    ASSERT_TRUE(driver.RunUntil(InTutorial, 1));
    const int savesBefore = SavesIn(journal);
    ASSERT_TRUE(PlayToTitle());
    EXPECT_EQ(Live().TutorialEnd, 1);
    EXPECT_EQ(SavesIn(journal), savesBefore) << "a replay writes nothing";
}

TEST_F(TutorialTest, TheSettingsTutorialButtonKeepsAChangeMadeOnThePanelJustBefore) {
    LaunchReady();
    ASSERT_EQ(Live().SoundSEVol, 1);
    Controller().ToConfig();
    driver.Step();
    SoundButton& sound = *Canvas().m_ConfigGroup->m_SoundButton;
    TapOn(sound.SoundButtonObj ? *sound.SoundButtonObj : sound.GetGameObject());
    ASSERT_EQ(Live().SoundSEVol, 0);
    TapOn(*Canvas().m_ConfigGroup->ButtonObj_Tutorial);
    ASSERT_TRUE(driver.RunUntil(InTutorial, 1));
    EXPECT_EQ(StoredRecord().SoundSEVol, 0) << "leaving for the tutorial saves the panel as its close does";
}

TEST_F(TutorialTest, AWaveStaysOpenWhileAnyEnemyIsOnTheFieldAndTheButtonsIgnoreTouchesBetweenWaves) {
    LaunchReady();
    driver.GetWorld().LoadSceneNow("Tutorial");
    driver.Step();
    ASSERT_TRUE(InTutorial());
    CanvasGame& canvas = *MainManager_Game::Canvas();
    TouchBulletButtonGroup& red = *canvas.m_TouchBulletGroup->buttonList[0];
    TouchBulletButtonGroup& green = *canvas.m_TouchBulletGroup->buttonList[1];
    // The first wave: five red enemies (the buttons take touches from the curtain's fade on).
    ASSERT_TRUE(driver.RunUntil([] { return GameManager::Instance().EnemyCount == 5; }, 8));
    EXPECT_TRUE(Shown(canvas.TutorialTapObj[0]));

    // One more enemy, not of the wave, keeps it open after the wave's own are gone.
    auto* extra = engine::Resources::Load<engine::GameObject>("prefabs/tutorial/G");
    engine::GameObject& stray = ObjectPool::instance().GetGameObject(*extra, {1.2f, 2.0f, 0}, engine::Quaternion::Identity());
    ASSERT_TRUE(driver.RunUntil([&] {
        PlayOneFrame();
        return GameManager::Instance().EnemyCount == 1;
    }, 20));
    driver.RunSeconds(2);
    EXPECT_FALSE(Shown(&green.GetGameObject())) << "the next step waits for the field to be empty";
    EXPECT_TRUE(Shown(canvas.TutorialTapObj[0]));

    stray.GetComponent<BaseEnemy>()->CurrentHealth = 0;
    ASSERT_TRUE(driver.RunUntil([&] { return Shown(&green.GetGameObject()); }, 1));
    EXPECT_FALSE(Shown(&red.GetGameObject()));
    EXPECT_FALSE(Shown(canvas.TutorialTapObj[0]));
    EXPECT_TRUE(Shown(canvas.TutorialTapObj[1]));
    EXPECT_TRUE(UIManager_Game::Locked()) << "between waves the buttons do not react";

    // The green wave's clear check, and with it the touches, begin 0.5 s after its sparkle.
    ASSERT_TRUE(driver.RunUntil([] { return GameManager::Instance().EnemyCount == 5; }, 1));
    const double placed = engine::Time::RealtimeSinceStartup();
    EXPECT_TRUE(UIManager_Game::Locked());
    ASSERT_TRUE(driver.RunUntil([] { return !UIManager_Game::Locked(); }, 1));
    EXPECT_NEAR(engine::Time::RealtimeSinceStartup() - placed, 0.55, 0.05);
}

// Pictures of the tutorial for a person to look at: the welcome, a tap marker, each lesson panel over its
// wave and the closing message; written when ZINTRA_SCREENSHOT_DIR names a folder.
TEST_F(TutorialTest, Pictures) {
    const char* dir = std::getenv("ZINTRA_SCREENSHOT_DIR");
    if (!dir) GTEST_SKIP() << "set ZINTRA_SCREENSHOT_DIR to write the tutorial pictures";
    LaunchReady();
    driver.GetWorld().LoadSceneNow("Tutorial");
    driver.Step();
    engine::RenderService& render = engine::RenderService::Of(driver.GetWorld());
    std::vector<std::string> taken;
    const auto shot = [&](const std::string& name) {
        if (std::find(taken.begin(), taken.end(), name) != taken.end()) return;
        taken.push_back(name);
        EXPECT_TRUE(render.CaptureNow(driver.GetWorld(), std::string(dir) + "/tutorial_" + name + ".png", 1080, 1920));
    };
    driver.RunSeconds(4.2);
    shot("welcome");
    ASSERT_TRUE(driver.RunUntil([&] {
        if (OnTitle()) return true;
        if (!InTutorial()) return false;
        const TutorialMessageGroup* m = MainManager_Game::Canvas()->m_TutorialMessageGroup.Get();
        const int enemies = GameManager::Instance().EnemyCount;
        if (enemies == 5 && !UIManager_Game::Locked() && phases.empty()) shot("first_wave");
        if (m->ZintraExplode->GetGameObject().ActiveSelf() && !m->ZintraExplode->Typing()) shot("fusions");
        if (enemies >= 12 && !UIManager_Game::Locked()) {
            if (m->RBGroup->m_canvasgroup->alpha > 0) shot("red_blue");
            if (m->BGGroup->m_canvasgroup->alpha > 0) shot("blue_green");
            if (m->RGGroup->m_canvasgroup->alpha > 0) shot("red_green");
        }
        if (m->LetsPlay->GetGameObject().ActiveSelf() && !m->LetsPlay->Typing()) shot("lets_play");
        PlayOneFrame();
        return false;
    }, 400));
}
