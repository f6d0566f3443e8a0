// A headless game scene for field and level tests: the managers field objects talk to, shared layer masks and small shot and enemy templates built in code.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "audio/SoundManager.h"
#include "core/EnemyConfigData.h"
#include "core/EnemyObjCatalog.h"
#include "core/LayerSettingData.h"
#include "core/ObjectPool.h"
#include "core/ScriptableManager.h"
#include "effects/ParticleManager.h"
#include "engine/app/HeadlessDriver.h"
#include "engine/core/Random.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "field/BaseBullet.h"
#include "field/BaseEnemy.h"
#include "field/BaseMove.h"
#include "field/BulletHitCol.h"
#include "field/DOT_Bullet.h"
#include "field/EnemyHitCol.h"
#include "game/CameraManager.h"
#include "game/GameManager.h"
#include "game/MainManager_Game.h"
#include "save/Takeover.h"

namespace field_test {

// Physics layers of the test scene.
inline constexpr int kEnemyLayer = 8;
inline constexpr int kShotLayer = 9;
inline constexpr int kEdgeLayer = 10;
inline constexpr int kLineLayer = 11;

// Shifting an unsigned 1 keeps the top bit well defined, so layers 0 to 31 are accepted. Bit(9) is
// 512 and Bit(11) is 2048, so the enemy target mask built below is 2560.
inline std::int32_t Bit(int layer) { return static_cast<std::int32_t>(1u << layer); }

// The scene controller is a template object, so it never runs its own start-up; the tests set
// its status and mode directly. The shot manager's per-frame work is switched off (its level-end
// check would start the controller's level change); its counts and colour orders are real.
class FieldScene : public ::testing::Test {
protected:
    // Member initialisers run before this body, so the driver and the three data objects already
    // exist when the first game object is created. The fixed seed gives each test the same random
    // sequence, whatever ran before it.
    FieldScene() {
        engine::Random::Seed(20240611);
        controller = &engine::GameObject::CreateTemplate("MainManager_Game").AddComponent<MainManager_Game>();
        controller->CURRENT_GAME_STATUS = GAME_STATUS::Active;
        MainManager_Game::Instance = controller;

        layers->LimitLayer_Bullet = Bit(kEdgeLayer);
        // Enemies act on shots and on the line layer, while the edge layer is in the bullet's
        // limit mask alone. Changing a mask here changes which contacts the field handlers react
        // to.
        layers->TargetLayerMask_Enemy = Bit(kShotLayer) | Bit(kLineLayer);
        layers->TargetLayerMask_Bullet = Bit(kEnemyLayer);
        // Ten distinct speeds, with index i holding i + 1, so a test can tell from a speed which
        // entry was read.
        enemyConfig->LevelSpeedList = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
        ScriptableManager& catalogs = engine::GameObject::Create("ScriptableManager").AddComponent<ScriptableManager>();
        // The fixture keeps ownership of the three data objects; the catalog component gets their
        // plain addresses.
        catalogs._LayerSettingData = layers.get();
        catalogs._EnemyConfigData = enemyConfig.get();
        catalogs._EnemyObjCatalog = enemyCatalog.get();

        engine::GameObject::Create("Takeover").AddComponent<Takeover>();
        sound = &engine::GameObject::Create("SoundManager").AddComponent<SoundManager>();
        particles = &engine::GameObject::Create("ParticleManager").AddComponent<ParticleManager>();

        shots = &engine::GameObject::Create("GameManager").AddComponent<GameManager>();
        shots->SetEnabled(false);

        camera = &engine::GameObject::Create("CameraManager").AddComponent<CameraManager>();
        // Five levels that keep the time scale at 1, so a shake does not stretch the test's timing.
        camera->ShakeTimeArray = {0.1f, 0.2f, 0.3f, 0.4f, 0.5f};
        camera->ShakePowerArray = {1, 1, 1, 1, 1};
        camera->ShakeSpeedArray = {1, 1, 1, 1, 1};
        camera->ShakeTimeSpeedArray = {1, 1, 1, 1, 1};
        // Runs after the four arrays are filled, so whatever init reads from them is the test's
        // own setup.
        camera->init();
        pool = &ObjectPool::instance();
    }

    // Instance is static and outlives the fixture. Clearing it here, before the members are
    // destroyed, keeps the next test from finding the controller of a finished scene.
    ~FieldScene() override { MainManager_Game::Instance = nullptr; }

    // What a test may vary about a shot. The colour list must hold at least one entry, because
    // MakeShot reads its first element.
    struct ShotSetup {
        std::vector<BulletColors> colors{BulletColors::Red};
        DamageOnTouch::HitTypes hitType = DamageOnTouch::HitTypes::One;
        int damage = 1;
        bool mixing = false;
        // World units per second, upwards.
        float speed = 0;
        float radius = 0.05f;
    };

    // One object with a bullet, its damage part and an upward move, and a child collider object.
    engine::GameObject& MakeShot(const ShotSetup& setup, const std::string& name = "Shot") {
        // Built as a template, so it is a pattern and not yet a shot in play; hand it to Spawn to
        // get one at a position.
        engine::GameObject& t = engine::GameObject::CreateTemplate(name);
        BaseBullet& bullet = t.AddComponent<BaseBullet>();
        DOT_Bullet& part = t.AddComponent<DOT_Bullet>();
        BaseMove& move = t.AddComponent<BaseMove>();
        move._MoveType = BaseMove::SimpleMoveType::Up;
        move.Speed = setup.speed;
        // The default speed is stored as a hundredth of the per-second value, so a setup speed of
        // 3 gives 0.03 here. MakeEnemy stores its own defaultSpeed undivided, so the two setups do
        // not use the same scale.
        move.DefaultSpeed = setup.speed / 100.0f;
        bullet.AbilityList = {&move};
        bullet._DOT = &part;
        // The bullet itself carries a single colour, the first in the list, while the damage part
        // below receives the whole list.
        bullet._BulletColor = setup.colors.front();
        part.parent = &bullet;
        part._Colors = setup.colors;
        part._HitType = setup.hitType;
        part.DefaultDamage = setup.damage;
        part.MixingColorFlag = setup.mixing;
        part.HitSE = SoundEnum::SE_BadHit;
        part.BadEffectKey = EffectKeys::ColorHit_Red_Bad;
        engine::GameObject& col = engine::GameObject::CreateTemplate(name + "HitCol");
        // The collider object has to be the first child, because ColliderOf looks at child 0.
        col.GetTransform().SetParent(&t.GetTransform(), false);
        col.SetLayer(kShotLayer);
        col.AddComponent<engine::CircleCollider2D>().SetRadius(setup.radius);
        // The collider sits on the child and the bullet on the root, so the hit component needs
        // this link back to it.
        col.AddComponent<BulletHitCol>().BaseBullet = &bullet;
        return t;
    }

    struct EnemySetup {
        std::vector<BulletColors> colors{BulletColors::Red};
        int health = 1;
        float defaultSpeed = 0;
        float size = 0.3f;
        int shake = 2;
        std::string kill = "EnemyKill_R";
    };

    // Enemy may be a derived enemy type. It needs the fields set below, and its address must be
    // assignable to the link in EnemyHitCol.
    template <class Enemy = BaseEnemy>
    engine::GameObject& MakeEnemy(const EnemySetup& setup, const std::string& name = "Enemy") {
        engine::GameObject& t = engine::GameObject::CreateTemplate(name);
        t.SetTag("Enemy");
        Enemy& enemy = t.template AddComponent<Enemy>();
        BaseMove& move = t.AddComponent<BaseMove>();
        move._MoveType = BaseMove::SimpleMoveType::Down;
        move.DefaultSpeed = setup.defaultSpeed;
        enemy.AbilityList = {&move};
        enemy._Colors = setup.colors;
        enemy.StartHealth = setup.health;
        enemy.HitShakeLevel = setup.shake;
        enemy.KillEffectTopName = setup.kill;
        engine::GameObject& col = engine::GameObject::CreateTemplate(name + "HitCol");
        col.GetTransform().SetParent(&t.GetTransform(), false);
        // The layer goes on the child because the collider is there; the root keeps its default
        // layer and is marked by its tag instead.
        col.SetLayer(kEnemyLayer);
        col.AddComponent<engine::BoxCollider2D>().SetSize({setup.size, setup.size});
        col.AddComponent<EnemyHitCol>().BaseEnemy = &enemy;
        return t;
    }

    // Goes through the object pool with no rotation. The template is taken as const, so one
    // template can serve several spawns in a test.
    engine::GameObject& Spawn(const engine::GameObject& templateObj, engine::Vector3 position) {
        return pool->GetGameObject(templateObj, position, engine::Quaternion::Identity());
    }

    // A fixed collider on `layer` carrying component T (the field's edge, the player line ...).
    template <class T>
    T& MakeArea(const std::string& name, int layer, engine::Vector3 position, engine::Vector2 size) {
        // Created directly as a live object, unlike the shot and enemy templates, so it needs no
        // Spawn call.
        engine::GameObject& area = engine::GameObject::Create(name);
        area.SetLayer(layer);
        area.GetTransform().SetPosition(position);
        area.AddComponent<engine::BoxCollider2D>().SetSize(size);
        return area.AddComponent<T>();
    }

    // Meant for objects with the layout of MakeShot and MakeEnemy. An object from MakeArea carries
    // its collider itself and has no child to look up.
    static engine::Collider2D& ColliderOf(engine::GameObject& fieldObject) {
        return *fieldObject.GetTransform().GetChild(0).GetGameObject().GetComponent<engine::Collider2D>();
    }

    // Counts every matching entry in the sound log, so a test can tell one play from a repeated
    // one.
    int Played(SoundEnum key) const {
        return static_cast<int>(std::count_if(sound->Played().begin(), sound->Played().end(),
                                              [key](const auto& p) { return p.key == key; }));
    }
    // Effects queued or already started since the last ClearEffects.
    int Effects(EffectKeys key) const {
        // Adding the waiting queue to the started list makes the count independent of whether the
        // particle manager has worked through its queue yet.
        const auto& played = particles->Played();
        return static_cast<int>(std::count(particles->FlameKeyList.begin(), particles->FlameKeyList.end(), key) +
                                std::count_if(played.begin(), played.end(), [key](const auto& p) { return p.key == key; }));
    }
    // Queued kill effects are stored as ids and must be turned back into names, while started ones
    // already carry the name. Two queued and one started "EnemyKill_R" give 3.
    int Kills(const std::string& name) const {
        const auto& played = particles->Played();
        return static_cast<int>(
            std::count_if(particles->FlameKeyList_Kill.begin(), particles->FlameKeyList_Kill.end(),
                          [&](ParticleManager::KillId id) { return particles->KillName(id) == name; }) +
            std::count_if(played.begin(), played.end(), [&](const auto& p) { return p.killName == name; }));
    }
    // Empties the queues as well as the logs; otherwise an effect queued before the call would
    // still be counted after it. Keys and positions are cleared together so that neither list
    // keeps entries without a partner.
    void ClearRecords() {
        sound->ClearPlayed();
        particles->ClearPlayed();
        particles->FlameKeyList.clear();
        particles->FlamePositionList.clear();
        particles->FlameKeyList_Kill.clear();
        particles->FlamePositionList_Kill.clear();
    }

    // Declared first, so it is constructed before the other members and destroyed after them.
    engine::HeadlessDriver driver;
    std::unique_ptr<LayerSettingData> layers = std::make_unique<LayerSettingData>();
    std::unique_ptr<EnemyConfigData> enemyConfig = std::make_unique<EnemyConfigData>();
    std::unique_ptr<EnemyObjCatalog> enemyCatalog = std::make_unique<EnemyObjCatalog>();
    // Borrowed pointers, filled in by the constructor; the fixture does not delete what they point
    // to.
    MainManager_Game* controller = nullptr;
    SoundManager* sound = nullptr;
    ParticleManager* particles = nullptr;
    GameManager* shots = nullptr;
    CameraManager* camera = nullptr;
    ObjectPool* pool = nullptr;
};

}  // namespace field_test
