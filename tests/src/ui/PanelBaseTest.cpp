/*
 * Drives ExtendUI_FadeGroup, ExtendUI_OneTimeText and UIManager_Game through a headless driver,
 * with no real display or clock. Tests build their objects in code, start an effect, advance
 * simulated time with RunSeconds, then read back alpha, position, scale or the count of presses.
 * Touch tests go through the real pointer path: Press sends a finger to the screen's middle, and
 * the listener installed by Panel raises presses only if the button receives it.
 */
#include <gtest/gtest.h>

#include "engine/app/HeadlessDriver.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "ui/ExtendUI_FadeGroup.h"
#include "ui/ExtendUI_OneTimeText.h"
#include "ui/UIManager_Game.h"

using engine::GameObject;
using engine::Vector2;

namespace {

class PanelBaseTest : public ::testing::Test {
protected:
    engine::HeadlessDriver driver;
    // Declared after driver, so driver is constructed before any object is made and destroyed
    // after this reference is gone. MakeCanvas is static because it runs while the fixture is
    // still being constructed.
    GameObject& canvas = MakeCanvas();
    int presses = 0;

    static GameObject& MakeCanvas() {
        GameObject& go = engine::CreateUIObject("Canvas");
        go.AddComponent<engine::Canvas>();
        return go;
    }

    // A full-screen panel with a pressable image in its middle.
    ExtendUI_FadeGroup& Panel(GameObject& parent) {
        GameObject& go = engine::CreateUIObject("Panel", parent.GetComponent<engine::RectTransform>());
        go.GetComponent<engine::RectTransform>()->SetSizeDelta({1080, 1920});
        GameObject& button = engine::CreateUIObject("Button", go.GetComponent<engine::RectTransform>());
        button.GetComponent<engine::RectTransform>()->SetSizeDelta({200, 200});
        button.AddComponent<engine::Image>();
        // The listener captures the fixture and counts pointer-down only, so one Press that gets
        // through adds exactly one.
        button.AddComponent<engine::EventTrigger>().AddListener(engine::EventTriggerType::PointerDown,
                                                              [this](engine::PointerEventData&) { ++presses; });
        auto& panel = go.AddComponent<ExtendUI_FadeGroup>();
        panel.init();
        return panel;
    }

    // (540, 960) is the middle of the 1080 x 1920 panel, where the button sits. Down and up each
    // get a frame of their own.
    void Press() {
        driver.PointerDown({540, 960});
        driver.Step();
        driver.PointerUp({540, 960});
        driver.Step();
    }
};

TEST_F(PanelBaseTest, FadesRunOnRealTimeWhilePaused) {
    ExtendUI_FadeGroup& panel = Panel(canvas);
    panel.setCanvasAlpha(0);
    engine::Time::SetTimeScale(0);
    panel.fadeIn(0.5f);
    // Half of the 0.5 s fade, so alpha must lie strictly between 0 and 1. The next 0.27 s brings
    // the total to 0.52 s, just past the end.
    driver.RunSeconds(0.25);
    EXPECT_GT(panel.m_canvasgroup->alpha, 0.0f);
    EXPECT_LT(panel.m_canvasgroup->alpha, 1.0f);
    driver.RunSeconds(0.27);
    EXPECT_FLOAT_EQ(panel.m_canvasgroup->alpha, 1.0f);
}

TEST_F(PanelBaseTest, FadeInExtendTakesNoTouchUntilTheFadeEnds) {
    ExtendUI_FadeGroup& panel = Panel(canvas);
    panel.fadeInExtend(1.0f);
    Press();
    EXPECT_EQ(presses, 0);
    EXPECT_FALSE(panel.m_canvasgroup->interactable);
    // Press has already used two frames of the fade, so another full second is sure to pass its
    // end.
    driver.RunSeconds(1.0);
    EXPECT_TRUE(panel.m_canvasgroup->interactable);
    Press();
    EXPECT_EQ(presses, 1);
}

TEST_F(PanelBaseTest, ShowPositionWithNoOffsetStaysPut) {
    ExtendUI_FadeGroup& panel = Panel(canvas);
    panel.m_RT->SetAnchoredPosition({30, 40});
    panel.initCanvasGroup();
    panel.showPosition(0.5f);
    EXPECT_EQ(panel.m_RT->AnchoredPosition(), (Vector2{30, 40}));
    // Stops in the middle of the 0.5 s slide, where an unwanted movement would show; checking only
    // the end would miss it.
    driver.RunSeconds(0.2);
    EXPECT_EQ(panel.m_RT->AnchoredPosition(), (Vector2{30, 40}));

    panel.hidePositionDiff = {0, -500};
    panel.initCanvasGroup();
    panel.showPosition(0.5f);
    // The slide starts at the resting place plus hidePositionDiff: (30, 40) + (0, -500) = (30,
    // -460). It must end back at y = 40.
    EXPECT_EQ(panel.m_RT->AnchoredPosition(), (Vector2{30, -460}));
    driver.RunSeconds(0.6);
    EXPECT_NEAR(panel.m_RT->AnchoredPosition().y, 40, 1e-3f);
}

TEST_F(PanelBaseTest, BlinkCycleVisitsItsThreeTargets) {
    ExtendUI_FadeGroup& panel = Panel(canvas);
    panel.blinkingCanvasGroup(0.5f);
    std::vector<float> ends;
    for (int i = 0; i < 4; ++i) {
        driver.RunSeconds(0.5);
        // Rounding to two decimals absorbs the small error of frame-stepped fades, so the values
        // can be compared exactly with the literals. Each 0.5 s sample falls at the end of one
        // leg.
        ends.push_back(std::round(panel.m_canvasgroup->alpha * 100) / 100);
    }
    EXPECT_EQ(ends, (std::vector<float>{0.3f, 0.1f, 0.5f, 0.1f}));
}

TEST_F(PanelBaseTest, OneTimeTextPlaysAgainOnEveryActivation) {
    GameObject& go = engine::CreateUIObject("Banner", canvas.GetComponent<engine::RectTransform>());
    auto& text = go.AddComponent<engine::Text>();
    text.color = {1, 1, 1, 1};
    auto& banner = go.AddComponent<ExtendUI_OneTimeText>();
    banner.init();
    EXPECT_FALSE(go.ActiveSelf());
    // The first round leaves alpha at 0 and the object inactive, so the second round passes only
    // if activation restores both scale and alpha.
    for (int round = 0; round < 2; ++round) {
        go.SetActive(true);
        EXPECT_FLOAT_EQ(go.GetTransform().LocalScale().x, 20.0f);
        EXPECT_FLOAT_EQ(text.color.a, 1.0f) << "round " << round;
        driver.RunSeconds(1.0);
        EXPECT_NEAR(go.GetTransform().LocalScale().x, 1.0f, 1e-4f);
        driver.RunSeconds(1.6);
        EXPECT_FALSE(go.ActiveSelf()) << "round " << round;
        EXPECT_FLOAT_EQ(text.color.a, 0.0f);
    }
}

TEST_F(PanelBaseTest, SceneLockStopsEveryPanelOfTheScene) {
    GameObject& canvasTemplate = GameObject::CreateTemplate("CanvasGame");
    canvasTemplate.AddComponent<engine::RectTransform>();
    canvasTemplate.AddComponent<engine::Canvas>();
    canvasTemplate.AddComponent<CanvasGame>();
    UIManager_Game& ui = GameObject::Create("UIManager").AddComponent<UIManager_Game>();
    ui.CanvasGame = &canvasTemplate;
    ui.init();
    ASSERT_TRUE(ui.m_CanvasGame);
    EXPECT_EQ(ui.INST_CanvasGame->Name(), "CanvasGame");
    EXPECT_EQ(&UIManager_Game::Instance(), &ui);
    // The panel hangs under the manager's live canvas, not the fixture's own, so that lockUI is
    // tested on the scene it governs.
    Panel(*ui.INST_CanvasGame);

    ui.lockUI();
    EXPECT_TRUE(ui.LockFlag);
    Press();
    EXPECT_EQ(presses, 0);
    ui.unlockUI();
    EXPECT_FALSE(ui.LockFlag);
    Press();
    EXPECT_EQ(presses, 1);
}

}  // namespace
