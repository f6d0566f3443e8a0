// What differs between the modes of a game scene: one object per mode, chosen when the scene starts, that the controller's shared steps ask.
#pragma once

#include <memory>

#include "engine/sequence/Sequence.h"

class MainManager_Game;
class ResultGroup;

class GameMode {
public:
    explicit GameMode(MainManager_Game& controller) : controller_(controller) {}
    virtual ~GameMode() = default;

    // The mode of the controller's scene data.
    static std::unique_ptr<GameMode> For(MainManager_Game& controller);

    // The scene's start-up: the managers, then the run (Arcade and Quick share one).
    virtual void Launch();
    // Start-up once the managers exist, up to the run's start.
    virtual void Begin() = 0;
    // The presentation of the run's start.
    virtual engine::Sequence StageStartCol() = 0;
    // The level's spawner is done and no enemy is left (the run is Active).
    virtual void LevelEnd() = 0;
    // The game-over bookkeeping before the record is saved: bests, medals, coins.
    virtual void RecordRunEnd() = 0;
    // Whether the record is saved after that bookkeeping.
    virtual bool SavesRunEnd() const { return true; }
    virtual engine::Sequence GameoverCol() = 0;
    // The panel the game-over sequence shows.
    virtual ResultGroup* ResultPanel() const = 0;
    // After the result panel of a game over: the store review, where the mode offers one.
    virtual void AfterGameover() {}
    // What comes back when the pause panel closes, beside the shot buttons.
    virtual void Resumed() {}
    // The scene a retry loads.
    virtual const char* SceneName() const = 0;
    // Just before a retry-level reloads the scene.
    virtual void BeforeRetryLevel() {}

protected:
    MainManager_Game& controller_;
};
