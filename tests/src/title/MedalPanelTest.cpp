// The title's medal panel on the real catalog, driven headless: rows from the record, coins paid once,
// the shot-skin switches, the back key and sharing the panel.
#include "TitleSceneFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "ads/AdsManager.h"
#include "ads/TestAdsProvider.h"
#include "effects/CanvasGame.h"
#include "core/MedalDataCatalog.h"
#include "core/ScriptableManager.h"
#include "engine/render/RenderService.h"
#include "engine/ui/ScrollRect.h"
#include "field/BulletParticle.h"
#include "game/MainManager_Game.h"
#include "game/TouchBulletButtonGroup.h"
#include "game/TouchBulletGroup.h"
#include "progress/GetMedalCoinGroup.h"
#include "progress/MedalButton.h"
#include "progress/MedalGroup.h"
#include "progress/MedalNode.h"
#include "share/ScreenShare.h"
#include "share/ShareBridge.h"
#include "share/ShareButton_Medal.h"
#include "title/EndGameGroup.h"
#include "title/TitleCoinText.h"
#include "ui/UIManager_Game.h"

namespace {

// Medals of the catalog the tests lean on.
constexpr int kSkin1Medal = 5;     // 500 coins, shot skin 1, Arcade
constexpr int kPlainMedal = 0;     // no skin
constexpr int kQuickSkinMedal = 28;  // shot skin 6, Quick

class MedalPanelTest : public TitleSceneFixture {
protected:
    void TearDown() override { EndShares(); }

    // A later entry of the title with the record as `edit` leaves it, so the panel is built from it.
    void EnterWith(const std::function<void(PlayerData&)>& edit) {
        LaunchReady();
        // Set before `edit` runs, so a test can still overrule it.
        Record().TutorialEnd = 1;
        edit(Record());
        ASSERT_TRUE(driver.GetWorld().LoadSceneNow("Title"));
        driver.Step();
        // Taps do nothing while the title is locked, so the helper returns only once the panel can
        // be used.
        ASSERT_TRUE(driver.RunUntil([] { return !UIManager_Title::Locked(); }, 1));
    }

    // A title shot display as a layout may place one ("RedTitle" and its kin), with its six skin trails
    // hidden; it stays through scene loads.
    static BulletParticle& TitleShot(const char* name) {
        engine::GameObject& shot = engine::GameObject::Create(name);
        // The tests load scenes after creating the shot, and it has to be the same object before
        // and after.
        engine::DontDestroyOnLoad(shot);
        BulletParticle& display = shot.AddComponent<BulletParticle>();
        // Trail i belongs to skin i + 1, the same shift as in OnSkinArray: skin 1 is slot 0 and
        // skin 6 is slot 5.
        for (int i = 0; i < 6; ++i) {
            engine::GameObject& trail = engine::GameObject::Create("Trail" + std::to_string(i));
            trail.GetTransform().SetParent(&shot.GetTransform());
            // Hidden at first, so a trail found active later was switched on by the skin setting.
            trail.SetActive(false);
            display.ParticleArray.emplace_back(&trail);
        }
        return display;
    }

    MedalGroup& Panel() { return *Canvas().m_MedalGroup; }
    // Rows stand in catalog order, so a medal's number is also its row's index.
    MedalNode& Row(int num) { return *Panel().Insts.at(static_cast<std::size_t>(num)); }

    void OpenMedals() {
        TapOn(Canvas().m_MedalButton->GetGameObject());
        driver.Step();
        ASSERT_TRUE(Shown(Canvas().m_MedalGroup));
    }

    // Scrolls the list until the row is in view, then taps the object.
    void TapInList(int num, const engine::GameObject& target) {
        auto* scroll = Panel().GetGameObject().GetComponentInChildren<engine::ScrollRect>();
        ASSERT_NE(scroll, nullptr);
        const float rows = static_cast<float>(Panel().Insts.size());
        // Position 1 is the first row and 0 the last. With 33 rows, medal 5 gives 1 - 5/32, about
        // 0.84.
        scroll->SetVerticalNormalizedPosition(1.0f - static_cast<float>(num) / (rows - 1));
        driver.Step();
        TapOn(target);
        driver.Step();
    }
};

TEST_F(MedalPanelTest, RowsShowWhatTheRecordHolds) {
    EnterWith([](PlayerData& p) {
        // Seven medals are earned here, which is the 7 in the "7 / 33" checked below.
        for (int num : {0, 1, 2, 3, 4, kSkin1Medal, kQuickSkinMedal}) p.MedalArray[static_cast<std::size_t>(num)] = 1;
        p.MedalGetCoinArray[1] = 1;
        // Slot 5 is shot skin 6, the one that comes with kQuickSkinMedal.
        p.OnSkinArray[5] = 1;
    });
    OpenMedals();
    ASSERT_EQ(Panel().Insts.size(), 33u) << "one row per catalog medal";
    EXPECT_EQ(Panel().totalMedal->text, "7 / 33");

    // Each line is one combination of earned, paid and skin. The switch is there for a medal with
    // a skin even before it is earned, but its label stays empty until then.
    const struct {
        int num;
        bool toggle;
        const char* label;
        bool coin;
        const char* why;
    } rows[] = {
        {kPlainMedal, false, "", true, "earned, no skin, coins waiting"},
        {1, false, "", false, "earned and paid"},
        {kSkin1Medal, true, "OFF", true, "earned with its skin off"},
        {kQuickSkinMedal, true, "ON", true, "earned with its skin on"},
        {10, true, "", false, "not earned, with a skin"},
        {7, false, "", false, "not earned, no skin"},
    };
    for (const auto& r : rows) {
        MedalNode& row = Row(r.num);
        EXPECT_EQ(Shown(row.ButtonObj), r.toggle) << r.why;
        EXPECT_EQ(row.SkinText->text, r.label) << r.why;
        EXPECT_EQ(Shown(row.ButtonObj_Coin), r.coin) << r.why;
        // Taken from the record and not from the table, so the frame colour is checked against the
        // same data the panel was built from.
        const bool earned = Record().MedalArray[static_cast<std::size_t>(r.num)] != 0;
        EXPECT_TRUE(row.Frame->color == (earned ? row.OnColor : row.LockColor)) << r.why;
        EXPECT_EQ(row.textArray[0]->text, ScriptableManager::Instance()._MedalDataCatalog->_MedalDataList[r.num].MedalName);
    }
    EXPECT_TRUE(Row(10).ButtanFrame->color == Row(10).LockColor);
    EXPECT_TRUE(Row(kQuickSkinMedal).ButtanFrame->color == Row(kQuickSkinMedal).OnColor);
    EXPECT_FALSE(Shown(Row(kQuickSkinMedal).ModeArray[0]));
    EXPECT_TRUE(Shown(Row(kQuickSkinMedal).ModeArray[1])) << "the medal's mode is marked";

    // Tapping the switch of a medal not yet earned changes nothing.
    TapInList(10, *Row(10).ButtonObj);
    EXPECT_EQ(Record().OnSkinArray[1], 0);
    EXPECT_EQ(Row(10).SkinText->text, "");
}

TEST_F(MedalPanelTest, CoinsArePaidOnceUpToTheCapWithThePanelLockedUntilTheNoticeHasGone) {
    EnterWith([](PlayerData& p) {
        p.MedalArray[kSkin1Medal] = 1;
        p.Coin = 999800;
    });
    OpenMedals();
    TapInList(kSkin1Medal, *Row(kSkin1Medal).ButtonObj_Coin);
    EXPECT_EQ(Record().Coin, 999999) << "500 coins on 999,800 stop at the cap";
    EXPECT_EQ(Record().MedalGetCoinArray[kSkin1Medal], 1);
    EXPECT_EQ(StoredRecord().Coin, 999999) << "the payment is saved at once";
    // The coins and the paid mark have to be stored together. After a restart, coins without the
    // mark could be paid again, and a mark without the coins would lose them.
    EXPECT_EQ(StoredRecord().MedalGetCoinArray[kSkin1Medal], 1);
    EXPECT_FALSE(Shown(Row(kSkin1Medal).ButtonObj_Coin));
    ASSERT_TRUE(Shown(Canvas().m_GetMedalCoinGroup));
    // The notice names the medal's full reward, although only 199 coins fitted under the cap.
    EXPECT_EQ(Canvas().m_GetMedalCoinGroup->coin->text, "500");
    {
        // The coin and the count stand together in the middle of the notice.
        const GetMedalCoinGroup& notice = *Canvas().m_GetMedalCoinGroup;
        const auto& count = *notice.coin->GetComponent<engine::RectTransform>();
        const float iconLeft = notice.icon->AnchoredPosition().x - notice.icon->SizeDelta().x / 2;
        // The text box can be wider than its text, so the right edge is the left side of the box
        // plus the width the text really takes. The pair is centred when the icon's left edge is
        // as far from the middle as this one.
        const float countRight = count.AnchoredPosition().x - count.SizeDelta().x / 2 + notice.coin->PreferredSize(nullptr, 0).x;
        EXPECT_NEAR(iconLeft, -countRight, 0.5f);
    }
    driver.Step();
    EXPECT_EQ(Canvas().m_CoinGroup->GetComponent<TitleCoinText>()->m_text->text, "999999");

    // While the notice shows, nothing on the panel answers: not a second payment, not the back key.
    Record().Coin = 0;
    // Called directly, past the tap handling, so the lock itself has to stop the payment. The
    // balance was set to 0 because at the cap a second payment would not show.
    Row(kSkin1Medal).click_coin(nullptr);
    Back();
    EXPECT_EQ(Record().Coin, 0);
    EXPECT_TRUE(Shown(Canvas().m_MedalGroup));
    // 0.5 s and 0.35 s on the title's scaled clock: 1.0625 s of real time.
    driver.RunSeconds(0.95);
    EXPECT_TRUE(UIManager_Title::Locked());
    EXPECT_TRUE(Shown(Canvas().m_GetMedalCoinGroup));
    // Together 1.10 s, just past the 1.0625 s after which the notice goes; the 0.95 s before it
    // were still short of that.
    driver.RunSeconds(0.15);
    EXPECT_FALSE(UIManager_Title::Locked());
    EXPECT_FALSE(Shown(Canvas().m_GetMedalCoinGroup));

    // Paid once: the medal pays nothing more, even asked directly.
    Row(kSkin1Medal).click_coin(nullptr);
    // A payment that had started would lock the panel and show its notice again, so the lock is
    // checked as well as the coins.
    driver.Step();
    EXPECT_EQ(Record().Coin, 0);
    EXPECT_FALSE(UIManager_Title::Locked());
}

TEST_F(MedalPanelTest, ARecordWithoutAPaymentSlotPaysNothing) {
    // A damaged record whose payment list is shorter than its medal list.
    EnterWith([](PlayerData& p) {
        p.MedalArray[kSkin1Medal] = 1;
        // Cuts the list to slots 0 to 4, so slot 5, the one for this medal, lies just past its
        // end.
        p.MedalGetCoinArray.resize(kSkin1Medal);
    });
    EXPECT_FALSE(Shown(Row(kSkin1Medal).ButtonObj_Coin));
    const int coins = Record().Coin;
    // The row's handler and the controller are both called directly: each must cope with the
    // missing slot and leave neither coins nor a lock behind.
    Row(kSkin1Medal).click_coin(nullptr);
    Controller().GetCoinMedal(kSkin1Medal);
    EXPECT_EQ(Record().Coin, coins);
    EXPECT_FALSE(UIManager_Title::Locked());
}

TEST_F(MedalPanelTest, TheSkinSwitchChangesTheTitleShotsAndTheNextRunAndIsStoredByTheNextSave) {
    EnterWith([](PlayerData& p) { p.MedalArray[kSkin1Medal] = 1; });
    std::vector<BulletParticle*> titleShots;
    // Created before the switch is tapped, because the tap has to change shots that are already
    // standing.
    for (const char* name : {"RedTitle", "GreenTitle", "BlueTitle"}) titleShots.push_back(&TitleShot(name));

    OpenMedals();
    TapInList(kSkin1Medal, *Row(kSkin1Medal).ButtonObj);
    EXPECT_EQ(Record().OnSkinArray[0], 1);
    EXPECT_EQ(Row(kSkin1Medal).SkinText->text, "ON");
    for (BulletParticle* shot : titleShots) {
        EXPECT_TRUE(shot->ParticleArray[0]->ActiveSelf()) << "the title's shots show the skin at once";
        EXPECT_FALSE(shot->ParticleArray[1]->ActiveSelf());
    }
    // The switch changes only the record in memory. Anything that relies on it after a restart
    // needs a save in between.
    EXPECT_EQ(StoredRecord().OnSkinArray[0], 0) << "stored with the next save";

    // The row is still in view from the first tap, so the list need not be scrolled again.
    TapOn(*Row(kSkin1Medal).ButtonObj);
    driver.Step();
    EXPECT_EQ(Record().OnSkinArray[0], 0);
    EXPECT_EQ(Row(kSkin1Medal).SkinText->text, "OFF");
    for (BulletParticle* shot : titleShots) EXPECT_FALSE(shot->ParticleArray[0]->ActiveSelf());

    // Switched on again, the next run's shots wear it and the run's first save stores it.
    TapOn(*Row(kSkin1Medal).ButtonObj);
    driver.Step();
    Back();
    TapStart();
    // Waits for the game scene as well as its unlocking, since a tap on a strip before that fires
    // nothing.
    ASSERT_TRUE(driver.RunUntil([] { return MainManager_Game::Instance && !UIManager_Game::Locked(); }, 4));
    EXPECT_EQ(StoredRecord().OnSkinArray[0], 1);
    TapOn(UIManager_Game::Canvas()->m_TouchBulletGroup->buttonList.front()->GetGameObject());
    driver.Step();
    driver.Step();
    const std::vector<engine::GameObject*> shots = engine::GameObject::FindGameObjectsWithTag("Bullet");
    // Without this check the loop below would pass with no shots at all.
    ASSERT_FALSE(shots.empty()) << "the tap fired a shot";
    for (const engine::GameObject* shot : shots) {
        const auto* trails = shot->GetComponent<BulletParticle>();
        ASSERT_NE(trails, nullptr);
        EXPECT_TRUE(trails->ParticleArray[0]->ActiveSelf());
        EXPECT_FALSE(trails->ParticleArray[1]->ActiveSelf());
    }
}

TEST_F(MedalPanelTest, TheTitleShotsWearTheStoredSkinsAtTheFirstEntryOfALaunch) {
    LaunchReady();
    Record().OnSkinArray[2] = 1;
    // Saved explicitly, because the record in memory is thrown away next and only the file can
    // carry the skin over.
    ASSERT_TRUE(SaveManager::Instance().save());
    // A new launch: the title's shots are there before any save manager has read the file.
    engine::Destroy(&SaveManager::Instance().GetGameObject());
    driver.Step();
    // With the old manager still alive the title would read its record and the file would not be
    // tested.
    ASSERT_FALSE(SaveManager::HasInstance());
    // Made before the scene loads and kept through it, so the shot is there before the title reads
    // the record.
    BulletParticle& shot = TitleShot("BlueTitle");
    ASSERT_TRUE(driver.GetWorld().LoadSceneNow("Title"));
    driver.Step();
    // Slot 2 of the record has to switch on trail 2 and no other; trail 0 is looked at as a
    // sample.
    EXPECT_TRUE(shot.ParticleArray[2]->ActiveSelf());
    EXPECT_FALSE(shot.ParticleArray[0]->ActiveSelf());
}

TEST_F(MedalPanelTest, TheBackKeyAndTheBackButtonCloseThePanel) {
    // Mode 1 and not the default 0, so a panel that ignored the selection would show the wrong
    // group.
    EnterWith([](PlayerData& p) { p.SelectMode = 1; });
    OpenMedals();
    EXPECT_FALSE(Shown(Canvas().m_StartLogoGroup));
    EXPECT_TRUE(Shown(Panel().BestModeGroup[1])) << "the selected mode's bests";
    EXPECT_FALSE(Shown(Panel().BestModeGroup[0]));
    Back();
    EXPECT_FALSE(Shown(Canvas().m_MedalGroup));
    EXPECT_TRUE(Shown(Canvas().m_StartLogoGroup));
    EXPECT_FALSE(Shown(Canvas().m_EndGameGroup)) << "one press closes one panel";
    EXPECT_FALSE(UIManager_Title::Locked());

    // The panel opens again after the back key, which also shows that closing it left no lock
    // behind.
    OpenMedals();
    TapOn(*Panel().ButtonObj_Back);
    driver.Step();
    EXPECT_FALSE(Shown(Canvas().m_MedalGroup));
    EXPECT_TRUE(Shown(Canvas().m_StartLogoGroup));
}

TEST_F(MedalPanelTest, SharingThePanelHidesItsButtonsAndTheBannerForThePictureThenRestoresAndUnlocks) {
    EnterWith([](PlayerData&) {});
    // A reference to the growing log, so its size can still be checked after the second share.
    const std::vector<ShareSeen>& seen = WatchShares(Panel().SSHideGroup, Panel().SSShowGroup);

    OpenMedals();
    ShareOnce(Canvas().m_ShareButton_Medal->GetGameObject(), Panel().SSHideGroup, Panel().SSShowGroup);
    EXPECT_EQ(Panel().text_notice->text, "Saved to Pictures");

    // A picture that never comes still gives the panel back.
    ScreenShare::SetCapturer([](const std::string&) {});
    TapOn(Canvas().m_ShareButton_Medal->GetGameObject());
    // One second more than the bound, so the wait ends by the bound running out and not by this
    // limit.
    ASSERT_TRUE(driver.RunUntil([] { return !UIManager_Title::Locked(); }, ScreenShare::kWaitBound + 1));
    // Still only the first share's entry: without a picture nothing is handed to the bridge.
    EXPECT_EQ(seen.size(), 1u);
    EXPECT_TRUE(Shown(Panel().SSHideGroup));
    EXPECT_EQ(Panel().text_notice->text, ScreenShare::kNoPicture) << "and says the share failed";
}

// Pictures of the medal panel for a person to look at: written when ZINTRA_SCREENSHOT_DIR names a folder.
TEST_F(MedalPanelTest, Pictures) {
    const char* dir = std::getenv("ZINTRA_SCREENSHOT_DIR");
    if (!dir) GTEST_SKIP() << "set ZINTRA_SCREENSHOT_DIR to write the medal panel pictures";
    EnterWith([](PlayerData& p) {
        // Medal 1 is marked as paid below, so the picture holds earned rows with and without
        // waiting coins.
        for (int num : {0, 1, 2, kSkin1Medal, 8}) p.MedalArray[static_cast<std::size_t>(num)] = 1;
        p.MedalGetCoinArray[1] = 1;
        p.BSLevel = 12;
        p.BS_Time = 754;
        p.BS_Rate = 78;
        p.Coin = 1200;
    });
    engine::RenderService& render = engine::RenderService::Of(driver.GetWorld());
    const auto shot = [&](const char* name) {
        EXPECT_TRUE(render.CaptureNow(driver.GetWorld(), std::string(dir) + "/title_" + name + ".png", 1080, 1920));
    };
    OpenMedals();
    driver.RunSeconds(0.3);
    shot("medals");
    TapInList(kSkin1Medal, *Row(kSkin1Medal).ButtonObj_Coin);
    // Short enough that the coin notice, which stays for 1.0625 s, is still up in the picture.
    driver.RunSeconds(0.2);
    shot("medal_coins");
    // With the 0.2 s before it this makes 1.2 s, so the notice has gone and the panel is unlocked
    // again.
    driver.RunSeconds(1.0);
    Panel().GetGameObject().GetComponentInChildren<engine::ScrollRect>()->SetVerticalNormalizedPosition(0);
    driver.RunSeconds(0.2);
    shot("medals_end");
    // Switches the panel to its screenshot look without starting a share, so that look can be
    // captured at leisure. EndSSUI_Medal has to follow to bring the buttons back.
    Panel().SSUI_Medal();
    driver.Step();
    shot("medals_share");
    Panel().EndSSUI_Medal();
    // A long sample path put in by hand, to see how such a notice fits into the panel.
    Panel().text_notice->text = "Picture saved to /home/player/Pictures/Zintra 2026-12-24 18-30-05.png";
    driver.Step();
    shot("medals_shared");
}

}  // namespace
