/*
 * Checks the coin rules of MainManager on a real save folder: adding up to a cap, comparing with a
 * price and paying for a skin. Each test changes the record in memory through a controller. A
 * further Launch() then reads back what was saved, which is how a stored change is told from one
 * in memory only.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "src/save/SaveTestSupport.h"
#include "title/MainManager.h"

namespace {

class CoinTest : public savetest::SaveFolderTest {
protected:
    MainManager& Controller() { return engine::GameObject::Create("MainManager").AddComponent<MainManager>(); }
};

TEST_F(CoinTest, AddCoinStopsAtTheCapAndDoesNotSave) {
    SaveManager& save = Launch();
    MainManager& main = Controller();
    save.TmpPlayerData->Coin = 999990;
    main.AddCoin(20);
    EXPECT_EQ(save.TmpPlayerData->Coin, 999999);
    // Added to 999999 this would overflow an int, so the cap must hold without computing the plain
    // sum.
    main.AddCoin(2147483647);
    EXPECT_EQ(save.TmpPlayerData->Coin, 999999);
    EXPECT_EQ(Launch().TmpPlayerData->Coin, 0) << "AddCoin leaves saving to its caller";
}

TEST_F(CoinTest, CoinCheckComparesWithThePrice) {
    SaveManager& save = Launch();
    MainManager& main = Controller();
    save.TmpPlayerData->Coin = 300;
    EXPECT_TRUE(main.CoinCheck(299));
    EXPECT_TRUE(main.CoinCheck(300));
    EXPECT_FALSE(main.CoinCheck(301));
}

TEST_F(CoinTest, BuyEffectPaysOwnsEquipsAndSaves) {
    const struct {
        // BuyEffect does not refuse a price that is too high: 100 coins at 400 leave 0, not -300,
        // and the skin is still owned. Callers have to check the balance first.
        int coins, price, left;
    } cases[] = {{1000, 400, 600}, {400, 400, 0}, {100, 400, 0}};
    for (const auto& c : cases) {
        SaveManager& save = Launch();
        MainManager& main = Controller();
        save.TmpPlayerData->Coin = c.coins;
        main.BuyEffect(c.price, 5);
        const PlayerData& stored = *Launch().TmpPlayerData;
        EXPECT_EQ(stored.Coin, c.left) << c.coins << " - " << c.price;
        EXPECT_EQ(stored.EffectArray[5], 1);
        EXPECT_EQ(stored.EffectSkinId, 5);
    }
}

TEST_F(CoinTest, BuyingASkinThatDoesNotExistChangesNothing) {
    SaveManager& save = Launch();
    MainManager& main = Controller();
    save.TmpPlayerData->Coin = 1000;
    const std::size_t skins = save.TmpPlayerData->EffectArray.size();
    // The nearest numbers on either side of the valid range 0 to skins - 1.
    for (int bad : {-1, static_cast<int>(skins)}) {
        main.BuyEffect(100, bad);
        EXPECT_EQ(save.TmpPlayerData->Coin, 1000);
        EXPECT_EQ(save.TmpPlayerData->EffectSkinId, 0);
        EXPECT_EQ(save.TmpPlayerData->EffectArray.size(), skins);
    }
}

}  // namespace
