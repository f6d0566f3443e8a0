// Base of every level: the seven emit points across the top of the field, spawning through the pool, the base emission and length sequences, and the report that the level has emitted all it will.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/sequence/Sequence.h"

// A level is a template object with a level component; the shot manager creates it, calls init at
// once and StageStart when its play begins. All waits are in game time: they stand still while
// paused and stretch with a shake's slow motion.
class BaseStageEmitter : public engine::Component {
    ENGINE_COMPONENT(BaseStageEmitter)

    // Left to right; the value is the index of the point in the emit point list.
    enum class EmitPositionKey : std::int32_t {
        Left3 = 0,
        Left2 = 1,
        Left1 = 2,
        Center = 3,
        Right1 = 4,
        Right2 = 5,
        Right3 = 6,
    };

    // The points of "EmitPointGroup", taken by init (handles to the same scene points, which are
    // read where they stand at each spawn).
    std::vector<engine::Ref<engine::Transform>> EmitPointList;
    engine::Ref<engine::GameObject> EmitPointGroup;
    // Templates of the base emission sequence.
    std::vector<engine::Ref<engine::GameObject>> tmpEnemyList;
    // Seconds between two spawns of the base emission sequence.
    float EmitInterval = 1.0f;
    // Seconds the level emits.
    float LifeTime = 25.0f;
    // Templates of the scripted levels.
    std::vector<engine::Ref<engine::GameObject>> EnemyList;

    virtual void init();
    virtual void StageStart();
    // Tells the shot manager that this level spawns nothing more.
    virtual void EndEmit();

    // Spawns at the key's emit point; a value outside the seven keys spawns at the origin, a key
    // whose point the scene lacks spawns nothing.
    void SetEnemy(const engine::Ref<engine::GameObject>& enemy, EmitPositionKey setKey);
    // A random template at a random emit point.
    void RandomEmit_All(const std::vector<engine::Ref<engine::GameObject>>& tmpEnemyList);
    void RandomEmit_Positon(const engine::Ref<engine::GameObject>& Enemy);
    // A random template at point tmpEmitNum.
    void RandomEmit_Enemy(const std::vector<engine::Ref<engine::GameObject>>& tmpEnemyList, std::int32_t tmpEmitNum);

    void Reflect(engine::FieldVisitor& v) override;

protected:
    // One step of a scripted wave: spawn list entry `entry` at `point`, then wait `waitAfter`
    // seconds (no wait at all when 0).
    struct ScriptStep {
        int entry;
        EmitPositionKey point;
        float waitAfter;
    };

    virtual engine::Sequence EmitSec();
    virtual engine::Sequence LifeSec();

    // Finds "EmitPointGroup" and takes its emit points.
    void findEmitPoints();
    // The spawn stream of EmitSec: until the level is complete, a random template of `list`, then a
    // wait of `interval` seconds (read afresh each time).
    engine::Sequence RandomStreamSec(const std::vector<engine::Ref<engine::GameObject>>& list, const float& interval);
    // Runs the steps in order with entries of `list`.
    engine::Sequence ScriptSec(const std::vector<engine::Ref<engine::GameObject>>& list, std::span<const ScriptStep> steps);
    // This level has ended, or the current level has reported completion (false without a shot manager).
    bool emitComplate() const;
    static void setSpeedLevel(std::int32_t level);

private:
    // Set by EndEmit; run state, not data.
    bool emitEnded_ = false;
};

template <>
struct engine::EnumTraits<BaseStageEmitter::EmitPositionKey> {
    static const EnumInfo& Info() {
        static constexpr EnumValue values[] = {{"Left3", 0},  {"Left2", 1},  {"Left1", 2}, {"Center", 3},
                                               {"Right1", 4}, {"Right2", 5}, {"Right3", 6}};
        static constexpr EnumInfo info{"EmitPositionKey", values};
        return info;
    }
};
