// A new player's whole path through the real scenes, frame by frame with a fixed seed, driven only by
// taps, drags and keys (and the autoplayer's presses on the shot strips): the first launch and the
// tutorial, an Arcade and a Quick run left through the pause panel, a medal's coins, a skin bought and
// worn, another one tried in the preview and the shop found again where it was left.
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

#include "src/title/TitleSceneFixture.h"
#include "src/tutorial/TutorialFinger.h"

#include "effects/CanvasGame.h"
#include "effects/PauseButtonGroup.h"
#include "effects/PauseGroup.h"
#include "engine/ui/ScrollRect.h"
#include "game/AutoPlayer.h"
#include "game/MainManager_Game.h"
#include "progress/MedalButton.h"
#include "progress/MedalGroup.h"
#include "progress/MedalNode.h"
#include "shop/EffectButton.h"
#include "shop/EffectGroup.h"
#include "shop/EffectNode.h"
#include "ui/UIManager_Game.h"

namespace {

constexpr int kEarnedMedal = 5;  // Centurion: 500 coins
constexpr int kBought = 1;       // Snowfall: 300 coins
constexpr int kTried = 7;        // Blast, not owned

bool OnTitle() { return MainManager_Title::Instance.Get() != nullptr; }

const MainManager_Game* Game() { return MainManager_Game::Instance.Get(); }

bool Inside(const engine::UiRect& inner, const engine::UiRect& outer) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.width <= outer.x + outer.width &&
           inner.y + inner.height <= outer.y + outer.height;
}

class NewPlayerFlowTest : public TitleSceneFixture {
protected:
    AutoPlayer* player = nullptr;

    bool TitleReady() { return OnTitle() && UIManager_Title::Canvas() && !UIManager_Title::Locked(); }

    // Drags the list with a finger that slows to a stop before it lifts, until `target` lies wholly
    // inside its view once the list has come to rest.
    void DragIntoView(engine::ScrollRect& list, const engine::GameObject& target) {
        const auto rect = [&target] { return target.GetComponent<engine::RectTransform>()->ScreenRect(); };
        const engine::RectTransform& view = list.viewport ? *list.viewport : *list.GetComponent<engine::RectTransform>();
        for (int drag = 0; drag < 20 && !Inside(rect(), view.ScreenRect()); ++drag) {
            const engine::UiRect v = view.ScreenRect();
            const engine::UiRect r = rect();
            const float reach = v.height * 0.4f;
            const float shift = std::clamp((v.y + v.height / 2) - (r.y + r.height / 2), -reach, reach);
            const engine::Vector2 from{v.x + v.width / 2, v.y + v.height / 2};
            driver.PointerDown(from);
            driver.Step();
            for (int i = 1; i <= 5; ++i) {
                driver.PointerMove({from.x, from.y + shift * static_cast<float>(i) / 5});
                driver.Step();
            }
            driver.Step(10);
            driver.PointerUp({from.x, from.y + shift});
            // The list coasts a little after the finger lifts; wait until it rests.
            float last = -1;
            ASSERT_TRUE(driver.RunUntil([&] {
                const float now = list.VerticalNormalizedPosition();
                return std::exchange(last, now) == now;
            }, 5));
        }
        ASSERT_TRUE(Inside(rect(), view.ScreenRect())) << target.Name() << " never came into view";
    }

    // Taps the mode, then the start line, plays a few seconds with the autoplayer and leaves through the
    // pause panel, back to a title that takes touches again with that mode still chosen.
    void PlayAndLeave(int mode, bool quick) {
        TapMode(mode);
        driver.Step();
        TapStart();
        ASSERT_TRUE(driver.RunUntil([] { return Game() && !UIManager_Game::Locked(); }, 6)) << "mode " << mode;
        EXPECT_EQ(Game()->CURRENT_GAME_TYPE == GAME_TYPE::Quick, quick);
        player->SetEnabled(true);
        const int presses = player->PressCount();
        driver.RunSeconds(4);
        EXPECT_GT(player->PressCount(), presses) << "the run was played";
        player->SetEnabled(false);
        driver.Step();
        CanvasGame& canvas = *UIManager_Game::Canvas();
        ASSERT_TRUE(Shown(canvas.m_PauseButtonGroup));
        TapOn(canvas.m_PauseButtonGroup->GetGameObject());
        driver.Step();
        ASSERT_TRUE(Shown(canvas.m_PauseGroup));
        TapOn(*canvas.m_PauseGroup->EndGameButton);
        ASSERT_TRUE(driver.RunUntil([this] { return TitleReady(); }, 6)) << "back on the title from mode " << mode;
        EXPECT_EQ(Record().SelectMode, mode);
    }
};

TEST_F(NewPlayerFlowTest, FromTheFirstLaunchThroughTheTutorialRunsMedalCoinsTheShopAndThePreview) {
    tutorialPlayed = false;
    // A record that has earned a medal and not been through the tutorial, on disk before the launch.
    Launch([](Takeover&) {
        engine::Instantiate(*engine::Resources::Load<engine::GameObject>("prefabs/managers/SaveManager"));
        PlayerData& record = *SaveManager::Instance().TmpPlayerData;
        ASSERT_EQ(record.TutorialEnd, 0);
        record.MedalArray.at(kEarnedMedal) = 1;
        SaveManager::Instance().save();
    });

    // The first launch goes to the tutorial, which a finger on the strips it shows clears, and back to the title.
    ASSERT_TRUE(driver.RunUntil([] { return Game() && Game()->tutorialMode; }, 1));
    testing_support::TutorialFinger finger;
    ASSERT_TRUE(driver.RunUntil([&] {
        finger.Play(driver);
        return OnTitle();
    }, 400)) << "the tutorial ends on the title";
    EXPECT_EQ(Record().TutorialEnd, 1);
    player = &AutoPlayer::Create();
    player->SetEnabled(false);
    ASSERT_TRUE(driver.RunUntil([this] { return TitleReady(); }, 5));
    driver.RunSeconds(1);
    ASSERT_TRUE(OnTitle()) << "a player who has been through the tutorial stays on the title";

    PlayAndLeave(0, false);
    PlayAndLeave(1, true);
    EXPECT_EQ(Record().PlayCount, 2);

    // The medal's coins, collected on the medal panel.
    TapOn(Canvas().m_MedalButton->GetGameObject());
    driver.Step();
    ASSERT_TRUE(Shown(Canvas().m_MedalGroup));
    MedalNode& row = *Canvas().m_MedalGroup->Insts.at(kEarnedMedal);
    ASSERT_TRUE(Shown(row.ButtonObj_Coin));
    DragIntoView(*Canvas().m_MedalGroup->GetGameObject().GetComponentInChildren<engine::ScrollRect>(), *row.ButtonObj_Coin);
    TapOn(*row.ButtonObj_Coin);
    driver.Step();
    EXPECT_EQ(Record().Coin, 500);
    ASSERT_TRUE(driver.RunUntil([this] { return TitleReady(); }, 2));
    Back();
    ASSERT_FALSE(Shown(Canvas().m_MedalGroup));

    // A skin bought through the purchase dialog, which equips it.
    TapOn(Canvas().m_EffectButton->GetGameObject());
    driver.Step();
    EffectGroup& shop = *Canvas().m_EffectGroup;
    ASSERT_TRUE(Shown(Canvas().m_EffectGroup));
    EffectNode& bought = *shop.NodeArray.at(kBought);
    TapOn(*bought.ButtonObj);
    ASSERT_TRUE(shop.DialogShown());
    TapOn(*shop.OK);
    driver.Step();
    EXPECT_EQ(Record().Coin, 200);
    EXPECT_EQ(Record().EffectSkinId, kBought);
    EXPECT_EQ(bought.ButtonText->text, "ON");

    // Another skin tried in the preview, whose wave the autoplayer clears; the shop reopens where it was.
    EffectNode& tried = *shop.NodeArray.at(kTried);
    DragIntoView(*shop.m_Rect, *tried.ButtonObj_Preview);
    const float position = shop.ListPosition();
    EXPECT_GT(position, 0.0f);
    EXPECT_LT(position, 1.0f);
    TapOn(*tried.ButtonObj_Preview);
    ASSERT_TRUE(driver.RunUntil([] { return Game() && Game()->previewMode; }, 2));
    EXPECT_FLOAT_EQ(Takeover::instance->PreviewRect, position);
    player->SetEnabled(true);
    ASSERT_TRUE(driver.RunUntil([this] { return TitleReady() && Shown(Canvas().m_EffectGroup); }, 40));
    player->SetEnabled(false);
    driver.Step();
    EXPECT_NEAR(Canvas().m_EffectGroup->m_Rect->VerticalNormalizedPosition(), position, 1e-3f);
    EXPECT_EQ(Canvas().m_EffectGroup->NodeArray.at(kBought)->ButtonText->text, "ON");

    // What the save file holds at the end.
    const PlayerData stored = StoredRecord();
    EXPECT_EQ(stored.TutorialEnd, 1);
    EXPECT_EQ(stored.PlayCount, 2);
    EXPECT_EQ(stored.Coin, 200);
    EXPECT_EQ(stored.MedalGetCoinArray.at(kEarnedMedal), 1);
    EXPECT_EQ(stored.EffectArray.at(kBought), 1);
    EXPECT_EQ(stored.EffectArray.at(kTried), 0);
    EXPECT_EQ(stored.EffectSkinId, kBought);
}

}  // namespace
