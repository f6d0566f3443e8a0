// The game canvas's upgrade choice on the real game scene: built hidden, deaf unless the UI waits for a
// choice, and then the chosen button alone stays and the next stage starts once.
#include <gtest/gtest.h>

#include "progress/UpgradeButton.h"
#include "progress/UpgradeGroup.h"
#include "src/effects/RunFlowFixture.h"

namespace {

class UpgradeGroupTest : public runflow_test::RunFlowFixture {
protected:
    int nextStages = 0;

    void SetUp() override {
        Launch("Game");
        // The next stage reloads "Game": a marker counts the loads.
        driver.GetWorld().RegisterScene("Game", [this] {
            ++nextStages;
            return true;
        });
    }

    UpgradeGroup& Group() { return *Canvas().m_UpgradeGroup; }
    UpgradeButton& Button(int index) { return *Group().UpgradeButtonList.at(static_cast<std::size_t>(index)); }
    static void SetStatus(UIStatus_Game status) { UIManager_Game::Instance().CurrentUIStatus = status; }
};

TEST_F(UpgradeGroupTest, IsBuiltHiddenAndNothingOpensIt) {
    ASSERT_EQ(Group().UpgradeButtonList.size(), 3u);
    EXPECT_FALSE(Shown(Canvas().m_UpgradeGroup));
    EXPECT_FLOAT_EQ(Group().m_canvasgroup->alpha, 0);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Button(i).UpgradeNum, i + 1);
    driver.RunSeconds(3);
    EXPECT_FALSE(Shown(Canvas().m_UpgradeGroup));
    EXPECT_EQ(UIManager_Game::Instance().CurrentUIStatus, UIStatus_Game::None);
}

TEST_F(UpgradeGroupTest, AButtonActsOnlyWhileTheUiWaitsForAChoice) {
    for (UIStatus_Game status : {UIStatus_Game::None, UIStatus_Game::StageClearMessage}) {
        SetStatus(status);
        Button(1).click(nullptr);
        EXPECT_EQ(UIManager_Game::Instance().CurrentUIStatus, status);
        for (int i = 0; i < 3; ++i) EXPECT_TRUE(Button(i).GetGameObject().ActiveSelf());
    }
    driver.RunSeconds(3.5);
    EXPECT_EQ(nextStages, 0);
}

TEST_F(UpgradeGroupTest, ChoosingTheSecondLeavesItAloneAndStartsTheNextStageOnce) {
    // Shown by hand once the opening has unlocked the game UI.
    driver.RunSeconds(1.1);
    ASSERT_FALSE(UIManager_Game::Locked());
    Group().GetGameObject().SetActive(true);
    Group().setCanvasAlpha(1);
    SetStatus(UIStatus_Game::UpgradeSelect);
    driver.Step();
    TapOn(Button(1).GetGameObject());
    driver.Step();
    EXPECT_EQ(UIManager_Game::Instance().CurrentUIStatus, UIStatus_Game::None);
    const engine::Transform& panel = Group().GetGameObject().GetTransform();
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Button(i).GetGameObject().ActiveSelf(), i == 1) << i;
        EXPECT_EQ(Button(i).GetGameObject().GetTransform().Parent(), &panel) << "gathered directly under the panel";
    }
    EXPECT_EQ(Button(2).GetGameObject().GetTransform().SiblingIndex(), Button(1).GetGameObject().GetTransform().SiblingIndex() + 1)
        << "in list order";
    Button(1).click(nullptr);
    driver.RunSeconds(3.5);
    EXPECT_EQ(nextStages, 1) << "a second tap does nothing";
}

}  // namespace
