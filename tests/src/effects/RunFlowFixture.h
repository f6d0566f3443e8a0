// A game scene of the real data with its canvas, started with chosen carry-over figures and driven headless by taps on the drawn buttons.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include "audio/SoundManager.h"
#include "core/GameSetup.h"
#include "effects/CanvasGame.h"
#include "effects/ResultGroup_Quick.h"
#include "effects/TimerTextGroup.h"
#include "game/TouchBulletGroup.h"
#include "engine/app/HeadlessDriver.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/platform/Platform.h"
#include "engine/ui/RectTransform.h"
#include "game/GameManager.h"
#include "game/MainManager_Game.h"
#include "save/SaveData.h"
#include "save/SaveManager.h"
#include "save/Takeover.h"
#include "support/TempDir.h"
#include "support/UiProbe.h"
#include "ui/UIManager_Game.h"

namespace runflow_test {

class RunFlowFixture : public ::testing::Test {
protected:
    testing_support::TempDir userDir;
    engine::HeadlessDriver driver;

    // Loads `scene` with the carry-over record `carry` leaves, and runs its first frame.
    void Launch(const char* scene, const std::function<void(Takeover&)>& carry = {}) {
        engine::Random::Seed(5);
        engine::Platform::SetPersistentDataPath(userDir.Path());
        // The save store lives for the process: point it at this test's folder, empty.
        SaveData::Instance().SetPath(userDir.Path() + "/");
        SaveData::Clear();
        ASSERT_TRUE(GameSetup::Setup(driver.GetWorld()));
        // Nothing of an earlier test's world may answer for this one.
        Takeover::instance = nullptr;
        MainManager_Game::Instance = nullptr;
        engine::GameObject& carried = engine::GameObject::Create("Takeover");
        Takeover& takeover = carried.AddComponent<Takeover>();
        engine::DontDestroyOnLoad(carried);
        if (carry) carry(takeover);
        ASSERT_TRUE(driver.GetWorld().LoadSceneNow(scene));
        driver.Step();
    }

    MainManager_Game& Controller() { return *MainManager_Game::Instance; }
    CanvasGame& Canvas() { return *UIManager_Game::Canvas(); }
    GameManager& Shots() { return GameManager::Instance(); }
    Takeover& Carry() { return *Takeover::instance; }
    PlayerData& Record() { return *SaveManager::Instance().TmpPlayerData; }
    SoundManager& Sound() { return SoundManager::Instance(); }

    template <class Panel>
    static bool Shown(const Panel& panel) {
        return testing_support::Shown(panel);
    }

    void TapOn(const engine::GameObject& go) { testing_support::TapOn(driver, go); }

    // Ends the run at the player line once the opening has unlocked the UI (no enemy gets there sooner),
    // and waits for the result panel to take touches.
    void LoseAndWaitForResult() {
        driver.RunSeconds(1.1);
        Controller().gameoverCatch = true;
        ASSERT_TRUE(driver.RunUntil([&] { return Controller().CURRENT_GAME_STATUS == GAME_STATUS::Gameover; }, 1));
        ASSERT_TRUE(driver.RunUntil([&] { return !UIManager_Game::Locked(); }, 6));
    }

    // Runs until the scene was loaded again (a new controller), at most `seconds`.
    bool WaitForReload(double seconds) {
        const engine::Ref<MainManager_Game> before = MainManager_Game::Instance;
        return driver.RunUntil([before] { return !before && MainManager_Game::Instance; }, seconds);
    }

    // Last write times of every file under the save folder.
    std::map<std::string, std::filesystem::file_time_type> SaveFiles() const {
        std::map<std::string, std::filesystem::file_time_type> files;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(userDir.Path()))
            if (entry.is_regular_file()) files[entry.path().string()] = entry.last_write_time();
        return files;
    }
};

}  // namespace runflow_test
