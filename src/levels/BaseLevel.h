// The random-wave level: for LifeTime seconds it spawns single-colour and mixed-colour enemies on two clocks, drawn by weight, never twice in a row at the same point, and sets the enemy speed level.
#pragma once

#include <cstdint>
#include <vector>

#include "core/OrderedMap.h"
#include "levels/BaseStageEmitter.h"

class BaseLevel : public BaseStageEmitter {
    ENGINE_COMPONENT(BaseLevel)

    using EnemyWeights = OrderedMap<engine::Ref<engine::GameObject>, float>;

    // Built by init from the enemy catalog: entries 0 to 2 (single colour) and 3 to 5 (mixed), in catalog order.
    EnemyWeights MonoEnemyDict;
    EnemyWeights MixEnemyDict;
    // Weights of the three templates of each kind; a draw picks in proportion, they need not sum to 100.
    std::vector<float> MonoEnemyPerArray{0, 0, 0};
    std::vector<float> MixEnemyPerArray{0, 0, 0};
    // Speed level set at StageStart; enemies spawned afterwards move with it.
    std::int32_t defaultSpeedLevel = 1;
    // The points the random draws may use.
    std::vector<EmitPositionKey> EmitPosKeyList;
    // Seconds of game time.
    float EmitInterval_Mono = 1.0f;
    float EmitInterval_Mix = 1.0f;
    // Point of the previous random spawn, shared by both draws.
    EmitPositionKey beforeDecidePosition = EmitPositionKey::Center;
    // A scripted interlude runs: random spawns are skipped (the clocks still run and reset).
    bool fixedActive = false;
    // Coins paid when this level is finished.
    std::int32_t GetCoin = 0;
    // Seconds: the two spawn clocks and the time since the level's play began.
    float currentMixTime = 0;
    float currentMonoTime = 0;
    float currentLifeTime = 0;
    // Set by StageStart; the per-frame clock runs only while true.
    bool StartUpdate = false;
    // The level never ends by time: it spawns until the run ends (the last Quick level).
    bool LastWaveActive = false;

    void init() override;
    void StageStart() override;
    // Hook at the end of init.
    virtual void initfixed() {}
    // Hook inside StageStart, after the speed level is set and before the clocks start.
    virtual void StageStartAdd() {}

    // Advances the clocks by `tmpTime` seconds and spawns, or ends the level once LifeTime is reached.
    void UpdateLevel(float tmpTime);
    void DesideEnemyMono_Random_All();
    void DesideEnemyMix_Random_All();
    void DesideEnemy_RandomDetermine(const EnemyWeights& dict, EmitPositionKey tmpKey);

    void Reflect(engine::FieldVisitor& v) override;

protected:
    void Update() override;
    // The same draws on wait loops; no level starts them (the per-frame clock is the level's clock).
    virtual engine::Sequence MonoRandomSec();
    virtual engine::Sequence MixRandomSec();

private:
    void randomDraw(const EnemyWeights& dict);
    engine::Sequence randomDrawSec(const EnemyWeights& dict, const float& interval);
    static void fillWeights(EnemyWeights& dict, const std::vector<engine::Ref<engine::GameObject>>& enemies,
                            std::size_t first, const std::vector<float>& weights);
};
