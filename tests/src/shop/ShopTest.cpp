// The effect shop on the real title scene: buying, equipping, the purchase dialog, the back key and the
// list's scroll position.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/render/RenderService.h"
#include "shop/EffectButton.h"
#include "title/EndGameGroup.h"
#include "shop/EffectGroup.h"
#include "shop/EffectNode.h"
#include "src/title/TitleSceneFixture.h"

namespace {

class ShopTest : public TitleSceneFixture {
protected:
    EffectGroup& Shop() { return *Canvas().m_EffectGroup; }
    EffectNode& Node(int skin) { return *Shop().NodeArray.at(static_cast<std::size_t>(skin)); }

    // The title after its intro with `coins` to spend, and the shop opened from its button.
    void OpenShop(int coins) {
        LaunchReady();
        // Set before the shop opens, so its first view already shows this balance.
        Record().Coin = coins;
        TapOn(Canvas().m_EffectButton->GetGameObject());
        driver.Step();
        ASSERT_TRUE(Shown(Canvas().m_EffectGroup));
    }

    // Scrolls the list so that `node` is in view and taps its main button.
    void TapNode(int skin) {
        // The list is longer than its view, so the row has to be scrolled in before its button can
        // be tapped.
        ShowNode(skin);
        TapOn(*Node(skin).ButtonObj);
    }
    void ShowNode(int skin) {
        // Two nodes share a row and an odd last one gets its own: 17 nodes make (17 + 1) / 2 = 9
        // rows.
        const int rows = (static_cast<int>(Shop().NodeArray.size()) + 1) / 2;
        // Position 1 is the top of the list and 0 its end. Skin 3 is in row 1 and gives 1 - 1/8 =
        // 0.875; skin 16 is in row 8 and gives 0.
        Shop().m_Rect->SetVerticalNormalizedPosition(1.0f - static_cast<float>(skin / 2) / static_cast<float>(rows - 1));
        driver.Step();
    }
    std::string Label(int skin) { return Node(skin).ButtonText->text; }
    float ButtonAlpha(int skin) { return Node(skin).ButtonImage->color.a; }
};

// Each price is compared with the one before it, starting from the default's 0, so equal or
// falling prices fail. The default counts as owned, which is why the total starts at 1.
TEST_F(ShopTest, TheCatalogSellsSixteenSkinsAtRisingPricesBesideTheDefault) {
    OpenShop(0);
    ASSERT_EQ(Shop().NodeArray.size(), 17u);
    EXPECT_EQ(Node(0).CoinPrice, 0);
    for (int skin = 1; skin < 17; ++skin) {
        EXPECT_EQ(Node(skin).SaveNum, skin);
        EXPECT_FALSE(Node(skin).NameText->text.empty()) << skin;
        EXPECT_GT(Node(skin).CoinPrice, Node(skin - 1).CoinPrice) << skin;
        EXPECT_EQ(Label(skin), "BUY");
    }
    EXPECT_EQ(Label(0), "ON");
    EXPECT_EQ(Shop().total->text, "1 / 17");
}

TEST_F(ShopTest, BuyingWithExactlyThePriceLeavesNoCoinsEquipsAndSaves) {
    OpenShop(0);
    const int price = Node(3).CoinPrice;
    // One coin short: the button is dimmed but still answers, with a notice naming the missing
    // amount instead of the dialog.
    Record().Coin = price - 1;
    driver.Step();
    EXPECT_EQ(Label(3), "BUY");
    EXPECT_LT(ButtonAlpha(3), 1.0f) << "an unaffordable skin shows a dimmed button";
    TapNode(3);
    EXPECT_FALSE(Shop().DialogShown());
    EXPECT_NE(Shop().noticeText->text.find("1 more"), std::string::npos) << Shop().noticeText->text;

    Record().Coin = price;
    // The step lets the node take up the new balance before its button is looked at.
    driver.Step();
    EXPECT_EQ(ButtonAlpha(3), 1.0f);
    TapNode(3);
    ASSERT_TRUE(Shop().DialogShown());
    EXPECT_NE(Shop().dialogText->text.find(std::to_string(price)), std::string::npos);
    TapOn(*Shop().OK);
    EXPECT_FALSE(Shop().DialogShown());
    EXPECT_EQ(Record().Coin, 0);
    EXPECT_EQ(Record().EffectSkinId, 3);
    EXPECT_EQ(Label(3), "ON");
    EXPECT_EQ(Label(0), "OFF");
    EXPECT_EQ(Shop().coin->text, "0");
    EXPECT_EQ(Shop().total->text, "2 / 17");
    // Read from what was saved, not from memory: the purchase has to store coins, ownership and
    // the equipped skin without another save following.
    const PlayerData stored = StoredRecord();
    EXPECT_EQ(stored.Coin, 0);
    EXPECT_EQ(stored.EffectArray.at(3), 1);
    EXPECT_EQ(stored.EffectSkinId, 3);
}

TEST_F(ShopTest, CancelAndAPriceThatNoLongerFitsBuyNothing) {
    OpenShop(5000);
    TapNode(2);
    ASSERT_TRUE(Shop().DialogShown());
    TapOn(*Shop().Cancel);
    EXPECT_FALSE(Shop().DialogShown());
    EXPECT_EQ(Record().Coin, 5000);
    EXPECT_EQ(Label(2), "BUY");

    TapNode(2);
    ASSERT_TRUE(Shop().DialogShown());
    // The balance drops while the dialog is open, so the check made when it opened no longer
    // holds. OK has to compare again, and then closes the dialog with a notice and takes nothing.
    Record().Coin = 10;
    TapOn(*Shop().OK);
    EXPECT_FALSE(Shop().DialogShown());
    EXPECT_EQ(Record().Coin, 10);
    EXPECT_EQ(Record().EffectArray.at(2), 0);
    EXPECT_FALSE(Shop().noticeText->text.empty());
}

TEST_F(ShopTest, TappingTheEquippedSkinGoesBackToTheDefaultAndTappingItAgainEquipsIt) {
    OpenShop(0);
    Record().EffectArray.at(5) = 1;
    Record().EffectSkinId = 5;
    // The record was changed directly and not through a purchase, so the nodes have to be told to
    // read it again.
    Shop().UpdateNode();
    TapNode(5);
    EXPECT_EQ(Record().EffectSkinId, 0);
    EXPECT_EQ(Label(5), "OFF");
    EXPECT_EQ(Label(0), "ON");
    TapNode(5);
    EXPECT_EQ(Record().EffectSkinId, 5);
    EXPECT_EQ(Label(5), "ON");
    // The default node while the default is worn changes nothing.
    TapNode(5);
    // The tap before this one took skin 5 off, so the default is already worn here. Tapping it
    // must not toggle anything.
    TapNode(0);
    EXPECT_EQ(Record().EffectSkinId, 0);
    EXPECT_EQ(Label(0), "ON");
}

TEST_F(ShopTest, TheCoinTextFollowsTheBalanceWithinAFrame) {
    OpenShop(120);
    EXPECT_EQ(Shop().coin->text, "120");
    // The coins come from the controller and the test does not refresh the shop, so the shop must
    // notice the change by itself in the next frame.
    Controller().AddCoin(1000);
    driver.Step();
    EXPECT_EQ(Shop().coin->text, "1120");
    EXPECT_EQ(ButtonAlpha(6), 1.0f) << "a price the new balance reaches is no longer dimmed";
}

TEST_F(ShopTest, TheBackKeyClosesTheShopAlsoWithTheDialogOpen) {
    OpenShop(5000);
    TapNode(1);
    ASSERT_TRUE(Shop().DialogShown());
    // A single press closes the dialog and the shop together, and counts as no answer to the
    // purchase.
    Back();
    // Closing keeps the title locked for a moment; the next press is sent only after that.
    driver.RunUntil([] { return !UIManager_Title::Locked(); }, 1);
    EXPECT_FALSE(Shown(Canvas().m_EffectGroup));
    EXPECT_TRUE(Shown(Canvas().m_StartLogoGroup));
    EXPECT_EQ(Record().Coin, 5000);
    // Back on the start screen the key opens the quit dialog, not the shop again.
    Back();
    EXPECT_TRUE(Shown(Canvas().m_EndGameGroup));
    EXPECT_FALSE(Shown(Canvas().m_EffectGroup));
    // The reopened shop asks nothing it was asked before.
    TapOn(*Canvas().m_EndGameGroup->buttonObj_Back);
    driver.Step();
    TapOn(Canvas().m_EffectButton->GetGameObject());
    driver.Step();
    EXPECT_TRUE(Shown(Canvas().m_EffectGroup));
    // Closing has to drop the pending question too, otherwise the shop would reopen with the
    // dialog for skin 1.
    EXPECT_FALSE(Shop().DialogShown());
}

TEST_F(ShopTest, TheListScrollsWithTheWheelAndADrag) {
    OpenShop(0);
    driver.Step();
    // The list opens at its top, so every scroll further down has to lower this value.
    EXPECT_NEAR(Shop().ListPosition(), 1.0f, 1e-3f);
    const engine::UiRect view = Shop().m_Rect->GetComponent<engine::RectTransform>()->ScreenRect();
    const engine::Vector2 middle{view.x + view.width / 2, view.y + view.height / 2};
    // Wheel steps towards the player show what lies below.
    driver.Scroll(-3);
    driver.PointerMove(middle);
    driver.Step();
    const float wheeled = Shop().ListPosition();
    EXPECT_LT(wheeled, 1.0f);
    // A finger pushing the list up, starting on a node's buttons.
    testing_support::DragUp(driver, view);
    // Compared with the position after the wheel, so the drag must have moved the list itself.
    EXPECT_LT(Shop().ListPosition(), wheeled);
    EXPECT_FALSE(Shop().DialogShown()) << "a drag over a node is no tap";
}

// Pictures of the shop for a person to look at: written when ZINTRA_SCREENSHOT_DIR names a folder.
TEST_F(ShopTest, Pictures) {
    const char* dir = std::getenv("ZINTRA_SCREENSHOT_DIR");
    if (!dir) GTEST_SKIP() << "set ZINTRA_SCREENSHOT_DIR to write the shop pictures";
    OpenShop(1000);
    // Owned but not equipped, so the picture shows such a node beside the equipped default and the
    // ones for sale.
    Record().EffectArray.at(2) = 1;
    Shop().UpdateNode();
    driver.RunSeconds(0.5);
    engine::RenderService& render = engine::RenderService::Of(driver.GetWorld());
    const auto shot = [&](const char* name) {
        EXPECT_TRUE(render.CaptureNow(driver.GetWorld(), std::string(dir) + "/shop_" + name + ".png", 1080, 1920));
    };
    shot("list");
    TapNode(4);
    driver.Step();
    shot("dialog");
    // The dialog has to go first, or it would cover the end of the list.
    TapOn(*Shop().Cancel);
    ShowNode(16);
    TapNode(16);
    driver.Step();
    shot("bottom");
}

}  // namespace
