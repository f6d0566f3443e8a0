// The game scene's play state: the level's spawner and enemy count, the three reloads, the limit break, the play-time clock and the colour orders that put new objects on the field.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/Singleton.h"
#include "engine/core/GameObject.h"
#include "field/BulletColors.h"
#include "game/PlayerCoolTimeClass.h"

class BaseEnemy;
class BaseStageEmitter;
class ClearEffectEmitter;
class LevelCatalog;

class GameManager : public Singleton<GameManager> {
    ENGINE_COMPONENT(GameManager)

    // Enemies on the field: each enemy counts itself up when it is reset and down when it leaves.
    std::int32_t EnemyCount = 0;
    // Red, green, blue, in that order; a shot button's ColorId - 1 indexes it.
    std::vector<PlayerCoolTimeClass> CoolTimeList;
    // Set by the spawner when it has emitted its last enemy.
    bool EmitComplate = false;
    std::int32_t StageEmitId = 1;
    engine::Ref<engine::GameObject> StageEmitObj;
    engine::Ref<BaseStageEmitter> StageEmitter;
    engine::Ref<engine::GameObject> ClearEffectEmitterObj;
    engine::Ref<ClearEffectEmitter> _ClearEffectEmitter;
    std::vector<std::int32_t> CurrentMixingBulletList;
    // Resource folder prefixes; a catalog entry's ObjResourcesPath is appended to them.
    std::string MixingBulletPath;
    engine::Ref<engine::GameObject> Purple;
    engine::Ref<engine::GameObject> Yellow;
    engine::Ref<engine::GameObject> LightBlue;
    engine::Ref<engine::GameObject> White;
    std::vector<std::int32_t> CurrentMonoBulletList;
    std::string MonoBulletPath;
    engine::Ref<engine::GameObject> Red;
    engine::Ref<engine::GameObject> Green;
    engine::Ref<engine::GameObject> Blue;
    // 1-based.
    std::int32_t CurrentLevel = 1;
    // CurrentLevel - 1 once a level is set: the levels finished in this run.
    std::int32_t BeforeLevel = 1;
    // 1-based index into the enemy speed list; written by the levels, read by enemy movement.
    std::int32_t CurrentSpeedLevel = 1;
    std::int32_t ChangeBgmLevel = 15;
    bool ClearFlag = false;
    std::int32_t PauseCount = 0;
    // After a game over every field object stops moving.
    bool EndGameMoveStopFlag = false;
    bool limitBreakFlag = false;
    // Seconds of game time.
    float limitBreakTime = 5.0f;
    float currentLimitBreakTime = 0;
    // Limit breaks started in this scene; the player line's warning part allows one.
    std::int32_t limitBreakCount = 0;
    bool beforeLimitBreakFlag = false;

    // Builds the reloads, the shot templates, the effect emitter and the starting level's spawner.
    void init();
    void initMonoBullet();
    void initMixingBullet();
    // Creates level `Level` (1-based) of the Arcade or the Quick catalog; its spawner starts with StageStart.
    void SetLevel(int Level);
    void SetLevel_Quick(int Level);
    void StageStart();
    void CountUpEnemy();
    void CountDownEnemy();
    // Red, Green or Blue only: a primary shot at `position` with its effect and sound.
    void OrderColorShot(BulletColors orderColor, engine::Vector3 position);
    // Creates what a colour result stands for at `position`: a coloured enemy, a mixed shot or a turned special enemy.
    void OrderColorAction(BulletColors orderColor, engine::Vector3 position);
    // The puzzle enemy (its index in the catalog's puzzle list) a colour result turns into: R, B or G
    // for a white enemy's new colour, P, LB or Y for a turned special enemy; -1 for the mixed shots.
    static int PuzzleEnemyOf(BulletColors orderColor);
    // A single-colour shot of `mineColor` met `enemy`: applies the change table with the enemy's first colour.
    void OrderChangeColor(BulletColors mineColor, BaseEnemy& enemy, engine::Vector3 position);
    bool PuzzleShotCheck() const;
    void LimitBreak();
    void EmitStart() {}

    // The four steps of the per-frame update, public so that tests can drive them one by one.
    void UpdateCoolTimeBreak();
    void UpdateCoolTime();
    void UpdatePlayTime();
    void UpdateGameStatus();

    void Reflect(engine::FieldVisitor& v) override;

protected:
    void Update() override;

private:
    void SetLevelFrom(const LevelCatalog* catalog, int Level);
};
