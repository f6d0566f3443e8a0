// The title scene of the real data, loaded headless in a fresh player folder, and what its tests ask of it.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ads/AdsManager.h"
#include "ads/TestAdsProvider.h"
#include "core/GameSetup.h"
#include "effects/ClearEffectEmitter.h"
#include "engine/app/HeadlessDriver.h"
#include "engine/assets/Resources.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/platform/Platform.h"
#include "ranking/RankingButton.h"
#include "save/SaveData.h"
#include "save/SaveManager.h"
#include "save/Takeover.h"
#include "share/ScreenShare.h"
#include "share/ShareBridge.h"
#include "support/TempDir.h"
#include "support/UiProbe.h"
#include "title/BlinkingText_TapToStart.h"
#include "title/CanvasTitle.h"
#include "title/MainManager_Title.h"
#include "title/StartLogoGroup.h"
#include "title/TitleMenuButton.h"
#include "title/TitleMenuGroup.h"
#include "ui/UIManager_Title.h"

class TitleSceneFixture : public ::testing::Test {
protected:
    testing_support::TempDir userDir;
    engine::HeadlessDriver driver;

    void SetUp() override {
        engine::Random::Seed(3);
        engine::Platform::SetPersistentDataPath(userDir.Path());
        SaveData::Instance().SetPath(userDir.Path() + "/");
        SaveData::Clear();
        ASSERT_TRUE(GameSetup::Setup(driver.GetWorld()));
        Takeover::instance = nullptr;
        MainManager_Title::Instance = nullptr;
    }

    // A new player is sent to the tutorial first; the players of these tests have been through it
    // unless a test says otherwise.
    bool tutorialPlayed = true;

    // Loads the title with the carry-over record `carry` leaves, and runs its first frame.
    void Launch(const std::function<void(Takeover&)>& carry = {}) {
        engine::GameObject& carried = engine::GameObject::Create("Takeover");
        Takeover& takeover = carried.AddComponent<Takeover>();
        engine::DontDestroyOnLoad(carried);
        if (carry) carry(takeover);
        if (tutorialPlayed) {
            // The application's save manager, made before the title makes its own (which then removes itself).
            engine::Instantiate(*engine::Resources::Load<engine::GameObject>("prefabs/managers/SaveManager"));
            SaveManager::Instance().TmpPlayerData->TutorialEnd = 1;
        }
        ASSERT_TRUE(driver.GetWorld().LoadSceneNow("Title"));
        driver.Step();
    }

    // The intro of a later entry is over and the UI takes touches.
    void LaunchReady() {
        Launch([](Takeover& t) { t.TitleCallEnd = true; });
        ASSERT_TRUE(driver.RunUntil([] { return !UIManager_Title::Locked(); }, 1));
    }

    MainManager_Title& Controller() { return *MainManager_Title::Instance; }
    CanvasTitle& Canvas() { return *UIManager_Title::Canvas(); }
    PlayerData& Record() { return *SaveManager::Instance().TmpPlayerData; }
    // The record as the save file holds it.
    static PlayerData StoredRecord() {
        SaveData::Clear();
        EXPECT_TRUE(static_cast<bool>(SaveData::Load()));
        return SaveData::GetData<PlayerData>("MainSaveData").value_or(PlayerData{});
    }

    template <class Panel>
    static bool Shown(const Panel& panel) {
        return testing_support::Shown(panel);
    }

    void TapOn(const engine::GameObject& go) { testing_support::TapOn(driver, go); }
    void TapMode(int mode) { TapOn(Canvas().m_TitleMenuGroup->MenuList[static_cast<std::size_t>(mode)]->GetGameObject()); }
    void TapStart() { TapOn(Canvas().m_StartLogoGroup->m_TapToStart->GetGameObject()); }
    void Back() {
        driver.Key(engine::KeyCode::Escape);
        driver.Step();
    }

    // What the screen showed when a share handed its picture over.
    struct ShareSeen {
        bool hidden;  // the part a picture leaves out
        bool shown;   // the part only a picture shows
        bool banner;
    };
    // Adverts by a test provider and shares by a bridge that notes, at each hand-over, the two parts
    // and the banner, and answers "Saved to Pictures". The test's TearDown calls EndShares.
    std::vector<ShareSeen>& WatchShares(const engine::Ref<engine::GameObject>& hidden,
                                        const engine::Ref<engine::GameObject>& shown) {
        auto provider = std::make_unique<TestAdsProvider>();
        TestAdsProvider* ads = provider.get();
        AdsManager::Instance().SetProvider(std::move(provider));
        struct Bridge : ShareBridge {
            std::function<void(const std::string&)> look;
            std::string Share(const std::string& text, const std::string&, const std::string&) override {
                look(text);
                return "Saved to Pictures";
            }
        };
        auto bridge = std::make_unique<Bridge>();
        bridge->look = [this, ads, hidden, shown](const std::string& text) {
            EXPECT_EQ(text, "#zintra");
            shares_.push_back({Shown(hidden), Shown(shown), ads->bannerVisible});
        };
        ShareBridge::Set(std::move(bridge));
        banner_ = [ads] { return ads->bannerVisible; };
        return shares_;
    }
    bool BannerShown() const { return banner_ && banner_(); }
    // One share through `button` while WatchShares watches: the title is locked until the picture was
    // handed over without `hidden` and the banner and with `shown`, and then has them back as before.
    void ShareOnce(const engine::GameObject& button, const engine::Ref<engine::GameObject>& hidden,
                   const engine::Ref<engine::GameObject>& shown) {
        const std::size_t before = shares_.size();
        TapOn(button);
        driver.Step();
        EXPECT_TRUE(UIManager_Title::Locked());
        ASSERT_TRUE(driver.RunUntil([] { return !UIManager_Title::Locked(); }, 2));
        ASSERT_EQ(shares_.size(), before + 1);
        EXPECT_FALSE(shares_.back().hidden) << "the buttons stay out of the picture";
        EXPECT_TRUE(shares_.back().shown);
        EXPECT_FALSE(shares_.back().banner);
        EXPECT_TRUE(Shown(hidden));
        EXPECT_FALSE(Shown(shown));
        EXPECT_TRUE(BannerShown());
    }
    static void EndShares() {
        ShareBridge::Set(nullptr);
        ScreenShare::SetCapturer(nullptr);
    }

    bool BackdropShown(int mode) {
        switch (mode) {
            case 1: return Shown(Controller().QuickEffectObj);
            case 2: return Shown(Controller().PuzzleEffectObj);
            default: return Controller()._ClearEffectEmitter && Shown(&Controller()._ClearEffectEmitter->GetGameObject());
        }
    }

    // The scene a start reaches: the game scenes are replaced by markers so the test sees the name.
    std::string StartAndSeeScene() {
        std::string loaded;
        for (const char* name : {"Game", "Game_Quick", "Game_Puzzle"})
            driver.GetWorld().RegisterScene(name, [&loaded, name] {
                loaded = name;
                return true;
            });
        TapStart();
        driver.RunUntil([&loaded] { return !loaded.empty(); }, 2);
        return loaded;
    }

private:
    std::vector<ShareSeen> shares_;
    std::function<bool()> banner_;
};
