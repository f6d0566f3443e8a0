/*
 * Emits a level's random enemies on two interval clocks, with a third clock for the level's life.
 * init fills the weight tables from the enemy catalog, StageStart opens the gate, and Update then
 * feeds frame time to UpdateLevel. A draw picks a position and a weighted enemy and hands both to
 * SetEnemy. The two kinds of draw share beforeDecidePosition, so even a mono and a mixed draw in
 * one frame take different positions.
 */
#include "levels/BaseLevel.h"

#include <algorithm>
#include <string>

#include "core/EnemyObjCatalog.h"
#include "core/ListExtension.h"
#include "core/ProbabilityCalclator.h"
#include "core/ScriptableManager.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "field/FieldContext.h"

void BaseLevel::init() {
    findEmitPoints();
    EmitPosKeyList = {EmitPositionKey::Left3,  EmitPositionKey::Left2,  EmitPositionKey::Left1, EmitPositionKey::Center,
                      EmitPositionKey::Right1, EmitPositionKey::Right2, EmitPositionKey::Right3};
    MonoEnemyDict = {};
    MixEnemyDict = {};
    const EnemyObjCatalog* catalog = ScriptableManager::CatalogOf(&ScriptableManager::_EnemyObjCatalog);
    if (catalog) {
        // Catalog entries 0 to 2 are the mono enemies and 3 to 5 the mixed ones, so the catalog's
        // order matters.
        fillWeights(MonoEnemyDict, catalog->_EnemyObjList, 0, MonoEnemyPerArray);
        fillWeights(MixEnemyDict, catalog->_EnemyObjList, 3, MixEnemyPerArray);
    } else {
        engine::Log::Error("敵のカタログがありません (EnemyObjCatalog)");
    }
    currentMixTime = 0;
    currentMonoTime = 0;
    currentLifeTime = 0;
    initfixed();
}

void BaseLevel::fillWeights(EnemyWeights& dict, const std::vector<engine::Ref<engine::GameObject>>& enemies,
                            std::size_t first, const std::vector<float>& weights) {
    // Pairs entry first + i with weight i: with first = 3, i = 1 joins entry 4 to weights[1]. A
    // missing enemy or weight is logged and skipped, which leaves the table shorter.
    for (std::size_t i = 0; i < 3; ++i) {
        const std::size_t entry = first + i;
        if (entry >= enemies.size() || i >= weights.size()) {
            engine::Log::Error("敵の抽選表が欠けています (敵 " + std::to_string(entry) + ")");
            continue;
        }
        dict.Add(enemies[entry], weights[i]);
    }
}

void BaseLevel::StageStart() {
    setSpeedLevel(defaultSpeedLevel);
    StageStartAdd();
    // Set last, so no level time passes before the speed and StageStartAdd are done.
    StartUpdate = true;
}

void BaseLevel::Update() {
    if (StartUpdate) UpdateLevel(engine::Time::DeltaTime());
}

void BaseLevel::UpdateLevel(float tmpTime) {
    currentMixTime += tmpTime;
    currentMonoTime += tmpTime;
    currentLifeTime += tmpTime;
    // Tested ahead of the draws, so no enemy is drawn in the frame that ends the level. While
    // LastWaveActive is set, this end is held off and the draws below go on.
    if (!LastWaveActive && currentLifeTime >= LifeTime) {
        if (emitComplate()) return;
        EndEmit();
        engine::Destroy(&GetGameObject());
        return;
    }
    if (currentMonoTime >= EmitInterval_Mono) {
        if (!fixedActive && FieldContext::IsActiveRun()) DesideEnemyMono_Random_All();
        // Reset even when the draw was held back, so a blocked interval is dropped and not made up
        // later. The overshoot goes too: with an interval of 2 s, a clock at 2.03 s restarts from
        // 0.
        currentMonoTime = 0;
    }
    if (currentMixTime >= EmitInterval_Mix) {
        if (!fixedActive && FieldContext::IsActiveRun()) DesideEnemyMix_Random_All();
        currentMixTime = 0;
    }
}

void BaseLevel::DesideEnemyMono_Random_All() { randomDraw(MonoEnemyDict); }

void BaseLevel::DesideEnemyMix_Random_All() { randomDraw(MixEnemyDict); }

void BaseLevel::randomDraw(const EnemyWeights& dict) {
    // Without a second point to move to, the redraw below would never end.
    const bool canMove = std::any_of(EmitPosKeyList.begin(), EmitPosKeyList.end(),
                                     [this](EmitPositionKey key) { return key != beforeDecidePosition; });
    if (!canMove) {
        engine::Log::Error("出現位置の候補がありません: " + Name());
        return;
    }
    EmitPositionKey key;
    do {
        key = ListExtension::GetAtRandom(EmitPosKeyList);
    } while (key == beforeDecidePosition);
    DesideEnemy_RandomDetermine(dict, key);
    beforeDecidePosition = key;
}

void BaseLevel::DesideEnemy_RandomDetermine(const EnemyWeights& dict, EmitPositionKey tmpKey) {
    SetEnemy(ProbabilityCalclator::DetermineFromDict(dict), tmpKey);
}

engine::Sequence BaseLevel::MonoRandomSec() { return randomDrawSec(MonoEnemyDict, EmitInterval_Mono); }

engine::Sequence BaseLevel::MixRandomSec() { return randomDrawSec(MixEnemyDict, EmitInterval_Mix); }

// Waits first, so the first draw comes one interval after the start. The interval is a reference
// read again on each pass, so a changed value counts from the next wait; both references need the
// level to outlive the sequence.
engine::Sequence BaseLevel::randomDrawSec(const EnemyWeights& dict, const float& interval) {
    for (;;) {
        co_await engine::WaitForSeconds{interval};
        if (emitComplate()) co_return;
        if (!fixedActive && FieldContext::IsActiveRun()) randomDraw(dict);
    }
}

void BaseLevel::Reflect(engine::FieldVisitor& v) {
    BaseStageEmitter::Reflect(v);
    ENGINE_FIELD(v, MonoEnemyPerArray);
    ENGINE_FIELD(v, MixEnemyPerArray);
    ENGINE_FIELD(v, defaultSpeedLevel);
    ENGINE_FIELD(v, EmitPosKeyList);
    ENGINE_FIELD(v, EmitInterval_Mono);
    ENGINE_FIELD(v, EmitInterval_Mix);
    ENGINE_FIELD(v, beforeDecidePosition);
    ENGINE_FIELD(v, fixedActive);
    ENGINE_FIELD(v, GetCoin);
    ENGINE_FIELD(v, currentMixTime);
    ENGINE_FIELD(v, currentMonoTime);
    ENGINE_FIELD(v, currentLifeTime);
    ENGINE_FIELD(v, StartUpdate);
    ENGINE_FIELD(v, LastWaveActive);
}
