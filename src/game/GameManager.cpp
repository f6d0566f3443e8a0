/*
 * Runs the play of one game scene: it loads the player's shot templates, starts levels, times
 * reloads and the limit break, and turns colour orders into spawned shots, enemies, sounds and
 * effects. init comes first, since it sets up the reload list and the first level; StageStart then
 * starts that level's emitter. Update acts only while the scene controller's GameCheck holds, and
 * reports the level's end once emission is complete and no enemy is counted. The controller, the
 * catalogs and the Takeover are shared objects, looked up when needed and tested for null.
 */
#include "game/GameManager.h"

#include <algorithm>
#include <cstddef>

#include "audio/SoundManager.h"
#include "core/ObjectPool.h"
#include "core/ScriptableManager.h"
#include "effects/ClearEffectEmitter.h"
#include "effects/ParticleManager.h"
#include "engine/assets/Resources.h"
#include "engine/core/Journal.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "field/BaseEnemy.h"
#include "field/ZintraMaker.h"
#include "game/MainManager_Game.h"
#include "game/SceneServices.h"
#include "levels/BaseStageEmitter.h"
#include "save/PlayerData.h"
#include "save/Takeover.h"

namespace {

// Arcade stands in when there is no controller, so init then uses the normal level catalog and the
// player's own light-blue variant.
GAME_TYPE CurrentGameType() {
    const MainManager_Game* controller = MainManager_Game::Instance.Get();
    return controller ? controller->CURRENT_GAME_TYPE : GAME_TYPE::Arcade;
}

// The variant ids the player chose (1-based), or the first variants without a player record.
std::vector<std::int32_t> ChosenIds(bool mixing) {
    if (const PlayerData* found = SceneServices::Record()) {
        const PlayerData& record = *found;
        const auto& ids = mixing ? record.CurrentMixingColorIdList : record.CurrentMonoColorIdList;
        // Callers read entries 0 to 2 without a check, so a shorter list is dropped whole in
        // favour of the first variants.
        if (ids.size() >= 3) return ids;
    }
    return {1, 1, 1};
}

// The catalog entry of a chosen variant. An id outside the list (a record from another catalog)
// falls back to the first variant, so a run can still start; null only for an empty list.
const BulletData* Variant(const std::vector<BulletData>& list, std::int32_t id, const char* what) {
    if (list.empty()) {
        engine::Log::Error(std::string("GameManager: the shot catalog has no ") + what + " variants");
        return nullptr;
    }
    // Ids are 1-based: with four variants, 1 to 4 are valid, while 0, -2 and 5 become 1. Testing
    // the lower bound first keeps a negative id out of the cast.
    if (id < 1 || static_cast<std::size_t>(id) > list.size()) {
        engine::Log::Warning(std::string("GameManager: ") + what + " variant " + std::to_string(id) +
                             " is not in the catalog; the first variant is used");
        id = 1;
    }
    // Points into the catalog's own list, so it holds only as long as that list is not changed.
    return &list[static_cast<std::size_t>(id - 1)];
}

// A template that cannot be loaded leaves the slot with what the scene data put there (logged by the loader).
void LoadTemplate(engine::Ref<engine::GameObject>& slot, const std::string& prefix, const BulletData* entry) {
    if (!entry) return;
    if (engine::GameObject* loaded = engine::Resources::Load<engine::GameObject>(prefix + entry->ObjResourcesPath))
        slot = loaded;
}

// Shots and enemies come from the object pool. An empty slot spawns nothing, but the caller's
// sound and effect still play.
void Spawn(const engine::Ref<engine::GameObject>& templateObj, engine::Vector3 position) {
    if (templateObj) ObjectPool::instance().GetGameObject(*templateObj, position, engine::Quaternion::Identity());
}

using SceneServices::PlaySE;
using SceneServices::QueueEffect;

// Entry `index` of the puzzle enemy list (0 R, 1 B, 2 G, ... 7 P, 8 LB, 9 Y).
engine::Ref<engine::GameObject> PuzzleEnemy(std::size_t index) {
    const auto* catalog = ScriptableManager::CatalogOf(&ScriptableManager::_EnemyObjCatalog);
    // A missing entry gives null after the warning, and Spawn then does nothing.
    if (!catalog || index >= catalog->_EnemyObjList_Puzzle.size()) {
        engine::Log::Warning("GameManager: the puzzle enemy list has no entry " + std::to_string(index));
        return nullptr;
    }
    return catalog->_EnemyObjList_Puzzle[index];
}

}  // namespace

void GameManager::init() {
    Register();
    initMonoBullet();
    EmitComplate = false;
    if (StageEmitObj) {
        // This emitter comes from the scene data. SetLevelFrom, called at the end of init,
        // replaces the StageEmitter reference with the emitter of the level, or with null.
        engine::GameObject& emitter = engine::Instantiate(*StageEmitObj);
        StageEmitter = emitter.GetComponent<BaseStageEmitter>();
        if (StageEmitter) StageEmitter->init();
    }
    if (ClearEffectEmitterObj) {
        engine::GameObject& effects = engine::Instantiate(*ClearEffectEmitterObj);
        _ClearEffectEmitter = effects.GetComponent<ClearEffectEmitter>();
    }
    initMonoBullet();
    initMixingBullet();

    // Levels are 1-based, so a scene without a Takeover starts at the first one.
    const int level = Takeover::instance ? Takeover::instance->StartLevelId : 1;
    ClearFlag = false;
    PauseCount = 0;
    EndGameMoveStopFlag = false;
    limitBreakFlag = false;
    CurrentLevel = level;
    currentLimitBreakTime = 0;
    limitBreakCount = 0;
    // Only Quick has a level catalog of its own here; Puzzle goes through SetLevel like Arcade.
    if (CurrentGameType() == GAME_TYPE::Quick) SetLevel_Quick(level);
    else SetLevel(level);
}

// Rebuilds the reload list in the order 1 red, 2 green, 3 blue and loads the matching templates.
// The list is cleared first because init calls this twice and would otherwise end up with six
// entries.
void GameManager::initMonoBullet() {
    const std::vector<std::int32_t> ids = ChosenIds(false);
    const BulletDataCatalog* catalog = ScriptableManager::CatalogOf(&ScriptableManager::_BulletDataCatalog);
    CoolTimeList.clear();
    if (!catalog) {
        engine::Log::Error("GameManager: there is no shot catalog; shots cannot reload");
        for (std::int32_t id = 1; id <= 3; ++id) CoolTimeList.emplace_back(id, 1.0f);
        return;
    }
    const BulletData* red = Variant(catalog->_RedDataList, ids[0], "red");
    const BulletData* green = Variant(catalog->_GreenDataList, ids[1], "green");
    const BulletData* blue = Variant(catalog->_BlueDataList, ids[2], "blue");
    // A colour without variants still gets its entry, with one second as the reload time, so the
    // list keeps three entries and red stays at index 0.
    CoolTimeList.emplace_back(1, red ? red->ReloadTime : 1.0f);
    CoolTimeList.emplace_back(2, green ? green->ReloadTime : 1.0f);
    CoolTimeList.emplace_back(3, blue ? blue->ReloadTime : 1.0f);
    LoadTemplate(Red, MonoBulletPath, red);
    LoadTemplate(Green, MonoBulletPath, green);
    LoadTemplate(Blue, MonoBulletPath, blue);
}

void GameManager::initMixingBullet() {
    const std::vector<std::int32_t> ids = ChosenIds(true);
    const BulletDataCatalog* catalog = ScriptableManager::CatalogOf(&ScriptableManager::_BulletDataCatalog);
    // No message is needed here, as init calls initMonoBullet first and that has logged the
    // missing catalog. The slots keep what the scene data put there.
    if (!catalog) return;
    LoadTemplate(Purple, MixingBulletPath, Variant(catalog->_PurpleDataList, ids[0], "purple"));
    LoadTemplate(Yellow, MixingBulletPath, Variant(catalog->_YellowDataList, ids[1], "yellow"));
    // Puzzle stages are designed around the second light-blue variant, whatever the player chose.
    const std::int32_t lightBlue = CurrentGameType() == GAME_TYPE::Puzzle ? 2 : ids[2];
    // With a chosen id of 3 and three variants in the list, an Arcade run loads the entry at index
    // 2 and a puzzle stage the one at index 1.
    LoadTemplate(LightBlue, MixingBulletPath, Variant(catalog->_LightBlueDataList, lightBlue, "light-blue"));
}

void GameManager::SetLevel(int Level) {
    SetLevelFrom(ScriptableManager::CatalogOf(&ScriptableManager::_LevelCatalog), Level);
}

void GameManager::SetLevel_Quick(int Level) {
    SetLevelFrom(ScriptableManager::CatalogOf(&ScriptableManager::_LevelCatalog_Quick), Level);
}

// The previous level's object is left to itself: its spawner has finished.
void GameManager::SetLevelFrom(const LevelCatalog* catalog, int Level) {
    // Derived from the level asked for, not from the one played before: a run that starts at level
    // 5 gets 4 here.
    BeforeLevel = Level - 1;
    engine::Journal::Event("level started", {{"level", Level}});
    // The order of the tests matters: the range has to hold before the entry is read. An empty
    // entry counts as a missing level.
    if (!catalog || Level < 1 || static_cast<std::size_t>(Level) > catalog->LevelObjList.size() ||
        !catalog->LevelObjList[static_cast<std::size_t>(Level - 1)]) {
        engine::Log::Error("GameManager: the level catalog has no level " + std::to_string(Level));
        // Clearing the reference keeps StageStart from starting the previous level's emitter
        // again.
        StageEmitter = nullptr;
    } else {
        engine::GameObject& level = engine::Instantiate(*catalog->LevelObjList[static_cast<std::size_t>(Level - 1)]);
        StageEmitter = level.GetComponent<BaseStageEmitter>();
        if (StageEmitter) StageEmitter->init();
        else engine::Log::Error("GameManager: level " + std::to_string(Level) + " has no stage emitter");
    }
    CurrentLevel = Level;
    PauseCount = 0;
}

void GameManager::StageStart() {
    // Reset before the emitter starts: left over from the level before, the flag would let
    // UpdateGameStatus end this level while no enemy has been counted yet.
    EmitComplate = false;
    if (StageEmitter) StageEmitter->StageStart();
}

void GameManager::Update() {
    const MainManager_Game* controller = MainManager_Game::Instance.Get();
    // Reloads, the limit break and the play time stand still together while GameCheck fails.
    if (!controller || !controller->GameCheck()) return;
    // The limit break is settled before the reloads, so in the frame it runs out UpdateCoolTime
    // already sees the flag down and returns to normal timing.
    UpdateCoolTimeBreak();
    UpdateCoolTime();
    UpdatePlayTime();
    UpdateGameStatus();
}

void GameManager::UpdateCoolTimeBreak() {
    if (limitBreakFlag) {
        MainManager_Game* controller = MainManager_Game::Instance.Get();
        // beforeLimitBreakFlag holds the flag as the last update left it, so the controller is
        // told only in the first update after LimitBreak raised it.
        if (!beforeLimitBreakFlag && controller) controller->StartLimitBreak();
        currentLimitBreakTime += engine::Time::DeltaTime();
        if (currentLimitBreakTime > limitBreakTime) {
            limitBreakFlag = false;
            if (controller) controller->EndLimitBreak();
        }
    }
    // Copied last, after a possible end above, so the next limit break is seen as a new start.
    beforeLimitBreakFlag = limitBreakFlag;
}

void GameManager::UpdateCoolTime() {
    for (std::size_t i = 0; i < CoolTimeList.size(); ++i) {
        PlayerCoolTimeClass& entry = CoolTimeList[i];
        if (limitBreakFlag) {
            entry.CurrentCoolTime = 0;
            // During a limit break each colour is made ready again at every update, and reload
            // progress is thrown away.
            entry.Active = true;
            // Only entry 0, which initMonoBullet makes red, has its bullet count refilled.
            if (i == 0) entry.CurrentBulletCount = entry.BulletCount;
        } else if (!entry.Active) {
            entry.CurrentCoolTime += engine::Time::DeltaTime();
            // With a reload of 1 s and frames of 0.4 s, the timer reads 0.4, 0.8 and 1.2, so the
            // shot is ready in the third frame and the extra 0.2 s is dropped.
            if (entry.CurrentCoolTime >= entry.PracticalCoolTime) {
                // PracticalCoolTime is the length of the current reload and may differ from
                // CoolTime; once that reload is over, the regular length applies again.
                entry.PracticalCoolTime = entry.CoolTime;
                entry.CurrentCoolTime = 0;
                entry.Active = true;
                if (i == 0) entry.CurrentBulletCount = entry.BulletCount;
            }
        }
    }
}

void GameManager::UpdatePlayTime() {
    if (Takeover::instance) Takeover::instance->CurrentPlayTime += engine::Time::DeltaTime();
}

void GameManager::UpdateGameStatus() {
    // Both conditions are needed: the field can be empty while the emitter still has enemies to
    // send, and enemies can outlive the end of emission.
    if (EnemyCount <= 0 && EmitComplate) {
        EnemyCount = 0;
        if (MainManager_Game* controller = MainManager_Game::Instance.Get()) controller->LevelEnd();
    }
}

void GameManager::CountUpEnemy() { ++EnemyCount; }

// Stops at 0, because a count of -1 would swallow the next enemy that is counted up.
void GameManager::CountDownEnemy() { EnemyCount = std::max(0, EnemyCount - 1); }

// Serves the three single colours and ignores other values. It touches neither the reload entries
// nor the shot count.
void GameManager::OrderColorShot(BulletColors orderColor, engine::Vector3 position) {
    switch (orderColor) {
        case BulletColors::Red:
            Spawn(Red, position);
            QueueEffect(EffectKeys::TouchBullet_Red, position);
            PlaySE(SoundEnum::SE_CreateBullet_Red);
            break;
        case BulletColors::Green:
            Spawn(Green, position);
            QueueEffect(EffectKeys::TouchBullet_Green, position);
            PlaySE(SoundEnum::SE_CreateBullet_Green);
            break;
        case BulletColors::Blue:
            Spawn(Blue, position);
            QueueEffect(EffectKeys::TouchBullet_Blue, position);
            PlaySE(SoundEnum::SE_CreateBullet_Blue);
            break;
        default:
            break;
    }
}

// Gives the index into the puzzle enemy list, or -1 for a colour that has no enemy there. The
// single colours are cast directly, so renumbering BulletColors or reordering the list would spawn
// the wrong enemy.
int GameManager::PuzzleEnemyOf(BulletColors orderColor) {
    switch (orderColor) {
        // The list runs R, B, G like the colour values.
        case BulletColors::Red:
        case BulletColors::Blue:
        case BulletColors::Green: return static_cast<int>(orderColor);
        case BulletColors::EXP: return 7;
        case BulletColors::EXL: return 8;
        case BulletColors::EXY: return 9;
        default: return -1;
    }
}

void GameManager::OrderColorAction(BulletColors orderColor, engine::Vector3 position) {
    // Both helpers capture by reference, which works because they are called only before this
    // function returns.
    auto fuse = [&](EffectKeys effect, const engine::Ref<engine::GameObject>& shot) {
        PlaySE(SoundEnum::SE_Fusion);
        QueueEffect(effect, position);
        Spawn(shot, position);
    };
    // A special enemy turned by another colour: its glow plays at once, then the mixed-colour enemy.
    auto turn = [&](EffectKeys effect) {
        PlaySE(SoundEnum::SE_Enemy_Kill_Glow);
        if (ParticleManager* particles = ParticleManager::Find()) particles->EmitParticle(effect, position);
        // turn runs only for EXP, EXL and EXY, so the index is 7, 8 or 9 here and never the -1
        // that the cast would turn into a huge number.
        Spawn(PuzzleEnemy(static_cast<std::size_t>(PuzzleEnemyOf(orderColor))), position);
    };
    switch (orderColor) {
        case BulletColors::Red:
        case BulletColors::Blue:
        case BulletColors::Green:
            // A white enemy took the shot's colour.
            PlaySE(SoundEnum::SE_Fusion);
            Spawn(PuzzleEnemy(static_cast<std::size_t>(PuzzleEnemyOf(orderColor))), position);
            break;
        case BulletColors::Purple: fuse(EffectKeys::Fusion_Purple, Purple); break;
        case BulletColors::Yellow: fuse(EffectKeys::Fusion_Yellow, Yellow); break;
        case BulletColors::LightBlue: fuse(EffectKeys::Fusion_LightBlue, LightBlue); break;
        case BulletColors::EXP: turn(EffectKeys::EXP); break;
        case BulletColors::EXL: turn(EffectKeys::EXL); break;
        case BulletColors::EXY: turn(EffectKeys::EXY); break;
        default:
            break;
    }
}

// Only the enemy's first colour decides the outcome, and an enemy without colours is left alone,
// which also keeps the read of entry 0 in range. A result that is neither Create nor Kill has no
// effect.
void GameManager::OrderChangeColor(BulletColors mineColor, BaseEnemy& enemy, engine::Vector3 position) {
    if (enemy._Colors.empty()) return;
    const ZintraMaker::ChangeResult result = ZintraMaker::GetChangeResult(mineColor, enemy._Colors[0]);
    if (result.kind == ZintraMaker::ChangeResult::Kind::Create) {
        // The result's colour alone decides what appears: a mixed colour spawns a fused shot, a
        // single or EX colour a puzzle enemy.
        OrderColorAction(result.color, position);
    } else if (result.kind == ZintraMaker::ChangeResult::Kind::Kill) {
        SceneServices::EmitKillEffect(result.killEffect, position);
    }
}

bool GameManager::PuzzleShotCheck() const {
    const MainManager_Game* controller = MainManager_Game::Instance.Get();
    // With a budget of 3, counts 0, 1 and 2 allow another shot and 3 does not. Without a
    // controller no shot is allowed.
    return controller && controller->CurrentShotCount < controller->MaxShotCount;
}

// Only raises the flag and counts the use. The next UpdateCoolTimeBreak tells the controller and
// starts adding up the time.
void GameManager::LimitBreak() {
    limitBreakFlag = true;
    ++limitBreakCount;
}

// Lists what the scene data can set. Run state such as CurrentLevel, CoolTimeList and the limit
// break flag is left out, because init sets it.
void GameManager::Reflect(engine::FieldVisitor& v) {
    ENGINE_FIELD(v, StageEmitId);
    ENGINE_FIELD(v, StageEmitObj);
    ENGINE_FIELD(v, ClearEffectEmitterObj);
    ENGINE_FIELD(v, CurrentMixingBulletList);
    ENGINE_FIELD(v, MixingBulletPath);
    ENGINE_FIELD(v, Purple);
    ENGINE_FIELD(v, Yellow);
    ENGINE_FIELD(v, LightBlue);
    ENGINE_FIELD(v, White);
    ENGINE_FIELD(v, CurrentMonoBulletList);
    ENGINE_FIELD(v, MonoBulletPath);
    ENGINE_FIELD(v, Red);
    ENGINE_FIELD(v, Green);
    ENGINE_FIELD(v, Blue);
    ENGINE_FIELD(v, ChangeBgmLevel);
    ENGINE_FIELD(v, limitBreakTime);
}
