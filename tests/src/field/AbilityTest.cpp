/*
 * Drives the timed and movement parts of pooled field objects frame by frame and checks what they
 * leave behind. A case sets up a template, takes an instance from the pool with Spawn, lets the
 * driver run frames, then reads the instance's components and the recorded sounds, effects and
 * camera shake. Templates must be finished before Spawn, because the reset that comes with it sets
 * speeds and starts timers and first shots. The fixture shares the pool, the speed settings and
 * the game mode between the steps of a case, so a switched mode or time scale is put back before
 * the next check relies on it. The later cases hold the hit list, the move and the short position
 * read against a plain reference calculation, partly bit for bit.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "field/AutoBomb.h"
#include "field/BaseEmitter.h"
#include "field/BaseLife.h"
#include "field/BaseLifeTime.h"
#include "field/DamageOnTouch.h"
#include "field/FieldTransform.h"
#include "field/OneTimeAttack_Long.h"
#include "src/field/FieldTestScene.h"

using engine::GameObject;
using engine::Vector3;

namespace {

// Adds nothing to the shared scene; its own name makes these cases a separate gtest suite with a
// fresh fixture object per case.
class AbilityTest : public field_test::FieldScene {};

// A parent for the position tests: none, or one object with these local values (under a moved
// parent of its own when asked).
struct ParentCase {
    // Serves twice: as the name of the created object and as the label in failure messages.
    const char* name;
    // When false, MakeParent returns null and the remaining values are not used.
    bool parent;
    Vector3 position;
    engine::Quaternion rotation;
    Vector3 scale;
    // Puts the parent under an object at (4, 5, 0), so a parent with neutral local values still
    // has a world position that is not the origin.
    bool movedGrandparent;
};

// Returns null for the case without a parent, so callers must test the result before passing it to
// SetParent. The objects stay in the scene after the call, and one parent is shared by all the
// children a case creates for it.
engine::Transform* MakeParent(const ParentCase& c) {
    if (!c.parent) return nullptr;
    GameObject& p = GameObject::Create(c.name);
    if (c.movedGrandparent) {
        GameObject& grand = GameObject::Create("grandparent");
        grand.GetTransform().SetLocalPosition({4, 5, 0});
        p.GetTransform().SetParent(&grand.GetTransform(), false);
    }
    // Written after the parent is set, so the local values end up exactly as the case lists them,
    // whatever SetParent did to the pose.
    p.GetTransform().SetLocalPosition(c.position);
    p.GetTransform().SetLocalRotation(c.rotation);
    p.GetTransform().SetLocalScale(c.scale);
    return &p.GetTransform();
}

// Compares floats by representation. With == a 0 would equal a -0, and a NaN would differ even
// from itself; as bits, the first pair differs and two identical NaNs match.
std::vector<std::uint32_t> Bits(Vector3 v) {
    return {std::bit_cast<std::uint32_t>(v.x), std::bit_cast<std::uint32_t>(v.y), std::bit_cast<std::uint32_t>(v.z)};
}

// The serial is the instance id, "_color_" and a use number that starts at 0. poolCount runs one
// ahead of that number: during the second use the serial ends in 1 and poolCount is 2.
TEST_F(AbilityTest, EveryUseOfAPooledObjectHasItsOwnSerial) {
    GameObject& shotTemplate = MakeShot({});
    GameObject& shot = Spawn(shotTemplate, {});
    auto& bullet = *shot.GetComponent<BaseBullet>();
    const std::string id = std::to_string(shot.GetInstanceID());
    EXPECT_TRUE(bullet.live);
    EXPECT_EQ(bullet.serial, id + "_color_0");
    // Clears live and deactivates the object in one go; the inactive object is then what the next
    // Spawn is expected to hand out.
    bullet.abandon();
    EXPECT_FALSE(bullet.live);
    EXPECT_FALSE(shot.ActiveSelf());
    // Comparing addresses proves the reuse, and it is also what keeps the reference in bullet
    // valid for reading the second serial.
    EXPECT_EQ(&Spawn(shotTemplate, {}), &shot);
    EXPECT_EQ(bullet.serial, id + "_color_1");
    EXPECT_EQ(bullet.poolCount, 2);
}

// Takes one enemy and one shot through normal play, a pause, the stop after a game over and puzzle
// mode. The order matters, since later position checks start from where the earlier ones left the
// shot.
TEST_F(AbilityTest, MovementFollowsModeLevelAndStopFlag) {
    // Level 2 is the second entry; a 0-based reading would take the 7.
    enemyConfig->LevelSpeedList = {1, 3, 7};
    // Must be set before the spawns below, because the enemy's speed is already expected to be
    // final right after Spawn.
    shots->CurrentSpeedLevel = 2;
    GameObject& enemyTemplate = MakeEnemy({.defaultSpeed = 0.5f});
    GameObject& shotTemplate = MakeShot({.speed = 2});

    GameObject& enemy = Spawn(enemyTemplate, {1, 1, 0});
    GameObject& shot = Spawn(shotTemplate, {0, 0, 0});
    EXPECT_FLOAT_EQ(enemy.GetComponent<BaseMove>()->Speed, 1.5f) << "DefaultSpeed x LevelSpeedList[level - 1]";
    EXPECT_FLOAT_EQ(shot.GetComponent<BaseMove>()->Speed, 2.0f) << "a shot keeps its template speed";
    driver.RunSeconds(1);
    // The enemy starts at y = 1 and comes down 1.5 in one second to -0.5, while the shot climbs
    // from 0 to 2. The tolerance covers the rounding of many summed frame steps.
    EXPECT_NEAR(enemy.GetTransform().Position().y, 1 - 1.5f, 1e-3);
    EXPECT_NEAR(shot.GetTransform().Position().y, 2, 1e-3);

    // Paused: no scaled time, nothing moves.
    engine::Time::SetTimeScale(0);
    // Read once with the time already stopped. The game over check below uses the same value, as
    // the shot must not have moved in between.
    const Vector3 before = shot.GetTransform().Position();
    driver.RunSeconds(1);
    EXPECT_EQ(shot.GetTransform().Position(), before);
    // Time runs again before the stop flag is tested; with the scale still at 0 that check would
    // pass without the flag doing anything.
    engine::Time::SetTimeScale(1);

    // After a game over nothing moves.
    shots->EndGameMoveStopFlag = true;
    driver.RunSeconds(0.5);
    EXPECT_EQ(shot.GetTransform().Position(), before);
    shots->EndGameMoveStopFlag = false;

    // Puzzle: enemies stand still, shots fly at 100 x DefaultSpeed (template 0.02 here).
    controller->CURRENT_GAME_TYPE = GAME_TYPE::Puzzle;
    // Both are taken anew because the speed is worked out when an object is reset. The enemy gets
    // 100 x 0.5 = 50 and still must not move; the shot gets 100 x 0.02 = 2 and covers 1 in half a
    // second.
    GameObject& puzzleEnemy = Spawn(enemyTemplate, {1, 0, 0});
    GameObject& puzzleShot = Spawn(shotTemplate, {-1, 0, 0});
    EXPECT_FLOAT_EQ(puzzleEnemy.GetComponent<BaseMove>()->Speed, 50.0f);
    EXPECT_FLOAT_EQ(puzzleShot.GetComponent<BaseMove>()->Speed, 2.0f);
    driver.RunSeconds(0.5);
    EXPECT_EQ(puzzleEnemy.GetTransform().Position(), (Vector3{1, 0, 0}));
    EXPECT_NEAR(puzzleShot.GetTransform().Position().y, 1, 1e-3);
}

// Level 9 with two entries falls back to the last one, 4, which gives 0.5 x 4 = 2. The fallback is
// not silent: the warning names both the level asked for and the length of the list.
TEST_F(AbilityTest, SpeedLevelPastTheListMovesAtTheLastListedSpeed) {
    enemyConfig->LevelSpeedList = {1, 4};
    shots->CurrentSpeedLevel = 9;
    GameObject& enemy = Spawn(MakeEnemy({.defaultSpeed = 0.5f}), {});
    EXPECT_FLOAT_EQ(enemy.GetComponent<BaseMove>()->Speed, 2.0f);
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Warning, "速度レベル 9 は速度リストの範囲外です (2 件)"));
}

// A mover takes the level's speed only while its object is an enemy, however its parts change
// between two resets: an enemy part added, destroyed, added again.
TEST_F(AbilityTest, AMoverTakesTheLevelSpeedOnlyWhileItsObjectIsAnEnemy) {
    enemyConfig->LevelSpeedList = {1, 3};
    shots->CurrentSpeedLevel = 2;
    GameObject& go = GameObject::Create("Mover");
    auto& move = go.AddComponent<BaseMove>();
    move.DefaultSpeed = 0.5f;
    // Plants a speed that the level formula cannot give here (0.5 x 1 or 0.5 x 3), then resets. A
    // result of 7 therefore means the speed was left alone, and 1.5 means it was worked out again.
    const auto resetFrom = [&](float speed) {
        move.Speed = speed;
        move.Reset_Arcade();
        return move.Speed;
    };
    EXPECT_FLOAT_EQ(resetFrom(7), 7) << "no enemy part: the speed stays";
    // A second reset with nothing changed in between must give the same answer as the first.
    EXPECT_FLOAT_EQ(resetFrom(7), 7);
    BaseEnemy& enemy = go.AddComponent<BaseEnemy>();
    EXPECT_FLOAT_EQ(resetFrom(7), 1.5f) << "an enemy now";
    // The reset that follows runs before any frame has passed, so a part already marked for
    // destruction must stop counting at once.
    engine::Destroy(&enemy);
    EXPECT_FLOAT_EQ(resetFrom(7), 7) << "its enemy part on its way out";
    // Lets a frame pass so that the destruction is carried out; the answer has to be the same
    // before and after it.
    driver.Step();
    EXPECT_FLOAT_EQ(resetFrom(7), 7);
    go.AddComponent<BaseEnemy>();
    EXPECT_FLOAT_EQ(resetFrom(7), 1.5f) << "an enemy again";
}

// Counts the frames a shot with a 2 s limit stays active, then checks the restart on reuse and the
// exact boundary. The limit removes a shot when its age is greater than LifeTime, not when it is
// equal.
TEST_F(AbilityTest, LifeTimeLimitRemovesTheShotOnlyOnceMoreThanItsTimeHasPassed) {
    GameObject& shotTemplate = MakeShot({});
    auto& limit = shotTemplate.AddComponent<BaseLifeTime>();
    limit.LifeTime = 2;
    // The list entry is the template's own component. The spawned shot keeps its age in its own
    // copy, which is the one read through own below.
    shotTemplate.GetComponent<BaseBullet>()->AbilityList.push_back(&limit);

    GameObject& shot = Spawn(shotTemplate, {});
    auto& own = *shot.GetComponent<BaseLifeTime>();
    float last = 0;
    int frames = 0;
    // The cap of 300 frames turns a limit that does not fire into a failed check instead of an
    // endless loop.
    while (shot.ActiveSelf() && frames < 300) {
        // Read before the step, so after the loop it holds the age at the end of the last frame
        // the shot survived, one frame behind currentLifeTime.
        last = own.currentLifeTime;
        driver.Step();
        ++frames;
    }
    EXPECT_FALSE(shot.ActiveSelf());
    EXPECT_FALSE(shot.GetComponent<BaseBullet>()->live) << "the shot leaves through abandon";
    EXPECT_LE(last, 2.0f) << "still on the field in the frame that reached 2 s";
    EXPECT_GT(own.currentLifeTime, 2.0f);
    // If 120 frames make up 2 s, the first age greater than 2 s comes with frame 121. The slack of
    // one frame allows for rounding in the summed frame times.
    EXPECT_NEAR(frames, 121, 1);

    // Reused: the limit starts again from zero.
    Spawn(shotTemplate, {});
    EXPECT_FALSE(own.lifeFlag);
    EXPECT_EQ(own.currentLifeTime, 0);

    // Exactly 2 s is not yet more than 2 s (a paused frame adds nothing).
    own.currentLifeTime = 2.0f;
    engine::Time::SetTimeScale(0);
    driver.Step();
    EXPECT_TRUE(shot.ActiveSelf());
    engine::Time::SetTimeScale(1);
    // The first frame with running time takes the age past 2 s, and the shot goes.
    driver.Step();
    EXPECT_FALSE(shot.ActiveSelf());
}

// Follows one emitter through its first volley, two intervals, the release of its owner and a
// second use. A volley is one shot per entry of EmitPosArray, so the count moves in steps of two.
TEST_F(AbilityTest, EmitterFiresAtOnceThenEveryIntervalAndStopsWithItsOwner) {
    GameObject& emitted = MakeShot({}, "Spark");
    GameObject& ownerTemplate = MakeShot({}, "Turret");
    auto& emitter = ownerTemplate.AddComponent<BaseEmitter>();
    emitter.ShotInterval = 0.5f;
    emitter.EmitObj = &emitted;
    emitter.EmitSE = SoundEnum::SE_TurretShot;
    // The two points are children of the owner template, so they move with the spawned owner. With
    // the owner at (1, -1, 0), their offsets of -0.2 and 0.2 put the sparks at x = 0.8 and x =
    // 1.2.
    GameObject& left = GameObject::CreateTemplate("Left");
    GameObject& right = GameObject::CreateTemplate("Right");
    left.GetTransform().SetParent(&ownerTemplate.GetTransform(), false);
    right.GetTransform().SetParent(&ownerTemplate.GetTransform(), false);
    left.GetTransform().SetLocalPosition({-0.2f, 0, 0});
    right.GetTransform().SetLocalPosition({0.2f, 0, 0});
    emitter.EmitPosArray = {&left.GetTransform(), &right.GetTransform()};
    ownerTemplate.GetComponent<BaseBullet>()->AbilityList.push_back(&emitter);

    // Looks the sparks up under the id of their template. Released objects remain in that list, so
    // its size alone would also count the sparks that have left the field.
    auto activeSparks = [&] {
        int n = 0;
        for (const auto& ref : pool->pooledGameObjects[emitted.GetInstanceID()])
            if (ref && ref->ActiveSelf()) ++n;
        return n;
    };
    GameObject& owner = Spawn(ownerTemplate, {1, -1, 0});
    EXPECT_EQ(activeSparks(), 2) << "the first shot is fired on reset";
    // A volley of two sparks plays its sound once, not once per point.
    EXPECT_EQ(Played(SoundEnum::SE_TurretShot), 1);
    const auto& sparks = pool->pooledGameObjects[emitted.GetInstanceID()];
    EXPECT_EQ(sparks[0]->GetTransform().Position(), (Vector3{0.8f, -1, 0}));
    EXPECT_EQ(sparks[1]->GetTransform().Position(), (Vector3{1.2f, -1, 0}));

    // Covers the volleys due at 0.5 s and 1 s, so 2 + 2 x 2 = 6. The extra 0.01 s keeps the second
    // one from hanging on rounding.
    driver.RunSeconds(1.01);
    EXPECT_EQ(activeSparks(), 6);

    // The sparks already fired stay active, so the count has to hold at 6. A running emitter would
    // add four volleys in these 2 s and bring it to 14.
    owner.GetComponent<BaseBullet>()->abandon();
    driver.RunSeconds(2);
    EXPECT_EQ(activeSparks(), 6) << "a pooled emitter stops emitting";

    // The reset fires a volley at once (6 + 2 = 8), and the interval counts from there, so 0.51 s
    // later one more volley makes 10.
    Spawn(ownerTemplate, {0, 0, 0});
    EXPECT_EQ(activeSparks(), 8) << "taken again, it fires at once";
    driver.RunSeconds(0.51);
    EXPECT_EQ(activeSparks(), 10);
}

// BaseLife takes the object off the field with a sound and an effect of its own. Unlike
// BaseLifeTime it does not go through abandon, so live keeps its value after the object is gone.
TEST_F(AbilityTest, TimedLifeLeavesWithSoundAndEffectButStaysLive) {
    GameObject& sparkTemplate = MakeShot({}, "Spark");
    auto& life = sparkTemplate.AddComponent<BaseLife>();
    life.LifeTime = 0.5f;
    life.HitSE = SoundEnum::SE_Hit_Explode;
    life.EffectKey = EffectKeys::ColorHit_Yellow;
    sparkTemplate.GetComponent<BaseBullet>()->AbilityList.push_back(&life);

    GameObject& spark = Spawn(sparkTemplate, {0.5f, 0.5f, 0});
    // This run and the next end at 0.45 s and 0.55 s, on either side of the 0.5 s life, so neither
    // check depends on the exact frame.
    driver.RunSeconds(0.45);
    EXPECT_TRUE(spark.ActiveSelf());
    EXPECT_EQ(Played(SoundEnum::SE_Hit_Explode), 0);
    driver.RunSeconds(0.1);
    EXPECT_FALSE(spark.ActiveSelf());
    EXPECT_EQ(Played(SoundEnum::SE_Hit_Explode), 1);
    EXPECT_EQ(Effects(EffectKeys::ColorHit_Yellow), 1);
    EXPECT_TRUE(spark.GetComponent<BaseBullet>()->live) << "a timed life is not an abandon";
}

// The attack shakes the camera, plays its sound and shows its effect as part of being spawned,
// before a single frame has run. After that only its life time is left to pass.
TEST_F(AbilityTest, OneTimeAttackPresentsItselfThenLastsItsLifeTime) {
    GameObject& boomTemplate = GameObject::CreateTemplate("Boom");
    auto& attack = boomTemplate.AddComponent<OneTimeAttack_Long>();
    attack.LifeTime = 0.3f;
    attack.HitShakeLevel = 3;
    attack.HitSE = SoundEnum::SE_Hit_Explode;
    attack.EffectKey = EffectKeys::Fusion_Rainbow;
    // The default is read from a temporary object, because the attack under test has its own value
    // of 0.3.
    EXPECT_FLOAT_EQ(OneTimeAttack{}.LifeTime, 1.0f);

    GameObject& boom = Spawn(boomTemplate, {});
    EXPECT_EQ(camera->CurrentShakeCameraLevel, 3);
    EXPECT_EQ(Played(SoundEnum::SE_Hit_Explode), 1);
    EXPECT_EQ(Effects(EffectKeys::Fusion_Rainbow), 1);
    // The two runs end at 0.25 s and 0.35 s, just before and just after the life of 0.3 s.
    driver.RunSeconds(0.25);
    EXPECT_TRUE(boom.ActiveSelf());
    driver.RunSeconds(0.1);
    EXPECT_FALSE(boom.ActiveSelf());
}

// The bomb passes through two phases: a core for CoreLifeTime, which has no active collider, then
// an explosion for EffectLifeTime, in which the collider is on. Damage, shake and sound belong to
// the second phase.
TEST_F(AbilityTest, BombDamagesOnlyWhileItsExplosionLasts) {
    GameObject& bombTemplate = GameObject::CreateTemplate("Bomb");
    auto& bomb = bombTemplate.AddComponent<AutoBomb>();
    bomb.CoreLifeTime = 1;
    bomb.EffectLifeTime = 0.5f;
    bomb.HitShakeLevel = 4;
    bomb.HitSE = SoundEnum::SE_AutoBomb;
    // Parents each piece to the bomb template, so that the spawned bomb has pieces of its own,
    // reached below through own.
    auto makeChild = [&](const char* name) -> GameObject& {
        GameObject& child = GameObject::CreateTemplate(name);
        child.GetTransform().SetParent(&bombTemplate.GetTransform(), false);
        return child;
    };
    GameObject& hit = makeChild("HitCol");
    // Puts the explosion on the layer of the shots, as the enemy here is hurt through physics
    // contacts alone; the test makes no direct hit call.
    hit.SetLayer(field_test::kShotLayer);
    bomb.HitCol = &hit.AddComponent<engine::CircleCollider2D>();
    // The damage part sits on the bomb itself while the collider sits on a child, so a contact has
    // to find the part through the collider's parent.
    auto& blast = bombTemplate.AddComponent<DamageOnTouch>();
    blast._Colors = {BulletColors::Red};
    blast.DefaultDamage = 2;
    bomb.BombCore = &makeChild("Core");
    bomb.BombEffect = &makeChild("Effect");
    GameObject& line = makeChild("Line");
    line.GetTransform().SetLocalScale({2, 0.5f, 1});
    bomb.BombLineObj = &line;

    GameObject& placed = Spawn(bombTemplate, {});
    auto& own = *placed.GetComponent<AutoBomb>();
    // Stands next to the bomb and shares its colour from the start, so the full health after 0.9 s
    // comes from the disabled collider and not from distance or a colour mismatch.
    auto& enemy = *Spawn(MakeEnemy({.colors = {BulletColors::Red}, .health = 5}), {0.1f, 0, 0}).GetComponent<BaseEnemy>();
    EXPECT_EQ(own.defaultLineScale, (Vector3{2, 0.5f, 1}));
    EXPECT_FALSE(own.HitCol->Enabled());
    EXPECT_TRUE(own.BombCore->ActiveSelf());
    EXPECT_FALSE(own.BombEffect->ActiveSelf());
    driver.RunSeconds(0.9);
    EXPECT_EQ(enemy.CurrentHealth, 5) << "the core does not hurt";

    // Brings the time to 1.02 s, just past the core's 1 s. The collider, the two visuals, the
    // shake and the sound must all have switched by then.
    driver.RunSeconds(0.12);
    EXPECT_TRUE(own.HitCol->Enabled());
    EXPECT_FALSE(own.BombCore->ActiveSelf());
    EXPECT_TRUE(own.BombEffect->ActiveSelf());
    EXPECT_EQ(camera->CurrentShakeCameraLevel, 4);
    EXPECT_EQ(Played(SoundEnum::SE_AutoBomb), 1);
    // At 1.32 s the explosion has touched the enemy over many physics steps, yet the health has
    // dropped once, from 5 to 5 - 2 = 3.
    driver.RunSeconds(0.3);
    EXPECT_EQ(enemy.CurrentHealth, 3) << "once per use of the bomb";
    EXPECT_EQ(Takeover::instance->CurrentHitCount, 0) << "only shots count as hits";

    // At 1.52 s both phases, 1 s + 0.5 s, are over and the bomb is back in the pool.
    driver.RunSeconds(0.2);
    EXPECT_FALSE(placed.ActiveSelf());
    // The checks below read the first bomb through own, so they rely on the pool handing out that
    // same object again.
    Spawn(bombTemplate, {});
    EXPECT_FALSE(own.HitCol->Enabled()) << "reuse starts with the core again";
    EXPECT_TRUE(own.BombCore->ActiveSelf());
}

// Fills the list by hand with chosen ages to see which entries a single frame removes.
// searchIgnore answers true for a target that may be hit and false for one that is still
// remembered.
TEST_F(AbilityTest, MultiHitListForgetsEachEntryAfterItsInterval) {
    GameObject& partTemplate = GameObject::CreateTemplate("Part");
    auto& templatePart = partTemplate.AddComponent<DamageOnTouch>();
    templatePart._HitType = DamageOnTouch::HitTypes::Multi;
    templatePart.DefaultDamage = 3;
    GameObject& placed = Spawn(partTemplate, {});
    auto& part = *placed.GetComponent<DamageOnTouch>();
    // Spawning has copied DefaultDamage into the working value Damage.
    EXPECT_EQ(part.Damage, 3);
    // The object passed here is only a live object to go with the entry; the three entries are
    // told apart by their serial texts.
    part.setHitObj("a", placed);
    part.setHitObj("b", placed);
    // The ages lie just under the interval, so the one frame below takes both over it, while "c",
    // added afterwards, is still new.
    part.hitList[0].hitFrame = 0.99f;
    part.hitList[1].hitFrame = 0.995f;
    part.setHitObj("c", placed);
    EXPECT_FALSE(part.searchIgnore("a"));
    EXPECT_TRUE(part.searchIgnore("z"));
    driver.Step();
    // "a" and "b" both expire in the same frame: the second is not skipped after the first goes.
    ASSERT_EQ(part.hitList.size(), 1u);
    EXPECT_EQ(part.hitList[0].serial, "c");
    EXPECT_TRUE(part.searchIgnore("a"));

    // An entry whose age has reached the interval exactly is gone (a paused frame adds nothing).
    part.hitList[0].hitFrame = part.hitFrameInterval;
    engine::Time::SetTimeScale(0);
    driver.Step();
    engine::Time::SetTimeScale(1);
    EXPECT_TRUE(part.hitList.empty());
}

// Separates two ways of switching a part off. Disabling the component keeps the list, because the
// object is still in play; deactivating the object ends its use and clears the list.
TEST_F(AbilityTest, AHitListStaysWhileOnlyThePartIsDisabledAndGoesWithItsObject) {
    GameObject& partTemplate = GameObject::CreateTemplate("Part");
    partTemplate.AddComponent<DamageOnTouch>()._HitType = DamageOnTouch::HitTypes::Pierce;
    GameObject& placed = Spawn(partTemplate, {});
    auto& part = *placed.GetComponent<DamageOnTouch>();
    part.setHitObj("a", placed);
    part.SetEnabled(false);
    // Its object still stands on the field, so the target is still remembered.
    EXPECT_FALSE(part.searchIgnore("a"));
    part.SetEnabled(true);
    part.setHitObj("b", placed);
    // The list must already be empty here, not only when the object is taken from the pool again.
    placed.SetActive(false);
    EXPECT_TRUE(part.hitList.empty());
    // Getting the same object back is what gives the next checks their meaning: a leftover "b"
    // could only show up in this very part.
    EXPECT_EQ(&Spawn(partTemplate, {}), &placed);
    part.setHitObj("c", placed);
    ASSERT_EQ(part.hitList.size(), 1u);
    EXPECT_EQ(part.hitList[0].serial, "c");
    EXPECT_TRUE(part.searchIgnore("b"));
}

// A full list first throws out entries whose target was destroyed or has started a new use, and
// then takes the new entry in the space gained. Targets still in the use that was hit must stay
// remembered.
TEST_F(AbilityTest, AFullHitListMakesRoomByDroppingOnlyTargetsThatHaveMovedOn) {
    GameObject& partTemplate = GameObject::CreateTemplate("Part");
    partTemplate.AddComponent<DamageOnTouch>()._HitType = DamageOnTouch::HitTypes::Pierce;
    GameObject& targetTemplate = GameObject::CreateTemplate("Target");
    targetTemplate.AddComponent<DamageOnTouch>();
    auto& part = *Spawn(partTemplate, {}).GetComponent<DamageOnTouch>();
    std::vector<DamageOnTouch*> targets;
    // Fills up to the capacity, whatever it is, so that the next hit has to free a place or grow
    // the storage. The targets' real serials are used, since these show whether a target has moved
    // on.
    while (part.hitList.size() < part.hitList.capacity()) {
        auto& target = *Spawn(targetTemplate, {}).GetComponent<DamageOnTouch>();
        part.setHitObj(target.serial, target.GetGameObject());
        targets.push_back(&target);
    }
    const std::size_t full = part.hitList.size();
    // Two targets are given up below, and at least one more is needed to show that current ones
    // are kept.
    ASSERT_GE(full, 3u);
    // The first target goes back to the pool and comes out again as a new use; the second is
    // destroyed; every other one is still the use that was hit.
    const std::string firstUse = targets[0]->serial;
    // The pointer in targets[0] stays the same through the release and the new spawn while its
    // serial changes. That is why the old serial was copied first.
    targets[0]->abandon();
    EXPECT_EQ(Spawn(targetTemplate, {}).GetComponent<DamageOnTouch>(), targets[0]);
    engine::Destroy(&targets[1]->GetGameObject());
    // Completes the destruction before the list is made to look at its targets.
    driver.Step();
    auto& newcomer = *Spawn(targetTemplate, {}).GetComponent<DamageOnTouch>();
    part.setHitObj(newcomer.serial, newcomer.GetGameObject());
    // Two entries are dropped and one is added: full - 2 + 1.
    EXPECT_EQ(part.hitList.size(), full - 1);
    EXPECT_EQ(part.hitList.capacity(), full) << "the list grew instead";
    EXPECT_TRUE(part.searchIgnore(firstUse));
    EXPECT_TRUE(part.searchIgnore(targets[0]->serial)) << "the new use was never hit";
    // Starts at 2 because the first two targets are the ones that were given up.
    for (std::size_t i = 2; i < targets.size(); ++i) EXPECT_FALSE(part.searchIgnore(targets[i]->serial)) << i;
    EXPECT_FALSE(part.searchIgnore(newcomer.serial));
}

// Each entry of a hit list of any length is found by its target, and a target not in it is not.
TEST_F(AbilityTest, AHitListFindsEachOfItsTargetsAtAnyLength) {
    GameObject& partTemplate = GameObject::CreateTemplate("Part");
    partTemplate.AddComponent<DamageOnTouch>()._HitType = DamageOnTouch::HitTypes::Pierce;
    GameObject& targetTemplate = GameObject::CreateTemplate("Target");
    targetTemplate.AddComponent<DamageOnTouch>();
    std::vector<FieldGameObject*> targets;
    // Eleven targets allow lists of 0 to 10 entries with at least one target left over that is in
    // none of them.
    for (int i = 0; i < 11; ++i) targets.push_back(Spawn(targetTemplate, {}).GetComponent<DamageOnTouch>());
    for (std::size_t length = 0; length < targets.size(); ++length) {
        // Takes another part for each length while the earlier ones are still active, so each list
        // starts empty.
        auto& part = *Spawn(partTemplate, {}).GetComponent<DamageOnTouch>();
        for (std::size_t i = 0; i < length; ++i) part.setHitObj(*targets[i]);
        ASSERT_EQ(part.hitList.size(), length);
        for (std::size_t i = 0; i < targets.size(); ++i)
            EXPECT_EQ(part.searchIgnore(*targets[i]), i >= length) << "list of " << length << ", target " << i;
    }
}

// The list's key filter only spares walks: through hits, expiries, drops of moved-on targets and a
// release, every look answers as a walk of the entries does, for a crowd large enough that many keys
// share a filter bit.
TEST_F(AbilityTest, AHitListAnswersAsAWalkOfItsEntriesThroughEveryChange) {
    GameObject& partTemplate = GameObject::CreateTemplate("Part");
    auto& templatePart = partTemplate.AddComponent<DamageOnTouch>();
    // The Multi type is needed for the expiry step below, where entries leave once their age
    // reaches the interval.
    templatePart._HitType = DamageOnTouch::HitTypes::Multi;
    GameObject& targetTemplate = GameObject::CreateTemplate("Target");
    targetTemplate.AddComponent<DamageOnTouch>();
    std::vector<FieldGameObject*> targets;
    for (int i = 0; i < 400; ++i) targets.push_back(Spawn(targetTemplate, {}).GetComponent<DamageOnTouch>());
    GameObject& placed = Spawn(partTemplate, {});
    auto& part = *placed.GetComponent<DamageOnTouch>();

    // Asks searchIgnore about each target and compares the answer with a plain search through the
    // entries by serialKey. It returns how many targets were found, so the caller can tell that
    // the comparison did not run on an almost empty list.
    const auto agreesWithWalk = [&](const char* step) {
        std::size_t held = 0;
        for (const FieldGameObject* target : targets) {
            const bool walked = std::none_of(part.hitList.begin(), part.hitList.end(),
                                             [&](const HitClass& hit) { return hit.serialKey == target->serialKey; });
            held += !walked;
            EXPECT_EQ(part.searchIgnore(*target), walked) << step << ", " << target->serial;
        }
        return held;
    };
    // Hits of every third target, the list dropping moved-on entries as it doubles.
    for (std::size_t i = 0; i < targets.size(); i += 3) part.setHitObj(*targets[i]);
    // Every third of 400 targets makes 134 entries, so more than 100 must still be found.
    EXPECT_GT(agreesWithWalk("hit"), 100u);
    // Half the entries expire in one frame.
    for (std::size_t i = 0; i < part.hitList.size(); i += 2) part.hitList[i].hitFrame = part.hitFrameInterval;
    driver.Step();
    // Of the 134 entries the 67 at even places are gone and 67 remain, which is above the bound of
    // 50.
    EXPECT_GT(agreesWithWalk("expired"), 50u);
    // Targets come back as new uses, and the next doubling drops them.
    for (std::size_t i = 0; i < targets.size(); i += 2) {
        // Each release is followed at once by a spawn, so the targets array goes on describing
        // uses that are current, while entries of the old uses stay behind in the list.
        targets[i]->abandon();
        targets[i] = Spawn(targetTemplate, {}).GetComponent<DamageOnTouch>();
    }
    // These indices are odd and not multiples of 3, so they are targets that were neither renewed
    // nor hit before: 67 new entries, enough to make the list look for room.
    for (std::size_t i = 1; i < targets.size(); i += 6) part.setHitObj(*targets[i]);
    // Only the agreement is checked; how many entries are left depends on when the list dropped
    // the old ones.
    agreesWithWalk("dropped");
    placed.SetActive(false);
    EXPECT_EQ(agreesWithWalk("released"), 0u);
}

// An entry holds a serial in place: the longest one a pooled object writes whole; a longer text (no
// serial is) is told in the log and kept as its first characters.
TEST_F(AbilityTest, AHitListEntryHoldsAnySerialAndTellsOfLongerText) {
    GameObject& partTemplate = GameObject::CreateTemplate("Part");
    partTemplate.AddComponent<DamageOnTouch>()._HitType = DamageOnTouch::HitTypes::Pierce;
    GameObject& placed = Spawn(partTemplate, {});
    auto& part = *placed.GetComponent<DamageOnTouch>();
    // Uses the smallest 32-bit integer on both sides: 11 + 7 + 11 = 29 characters, the longest
    // text an id and a use number can form.
    const std::string longest = "-2147483648_color_-2147483648";
    ASSERT_EQ(longest.size(), HitSerial::kCapacity);
    const std::string longer = longest + "9";
    part.setHitObj(longest, placed);
    // Has to be asked before the longer text is added, because that text begins with this one and
    // its log message would match as well.
    EXPECT_FALSE(engine::Log::Contains(engine::LogLevel::Error, longest));
    part.setHitObj(longer, placed);
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error, longer));
    ASSERT_EQ(part.hitList.size(), 2u);
    EXPECT_EQ(part.hitList[0].serial, longest);
    // The thirtieth character is cut off, so both entries now hold the same text, yet they remain
    // two entries.
    EXPECT_EQ(part.hitList[1].serial, longest);
    EXPECT_FALSE(part.searchIgnore(longest));
    EXPECT_TRUE(part.searchIgnore(""));
}

// A move reads and writes the local position when the parent leaves it as the world position; under
// every other parent it goes through the world. Either way the object ends where a world step
// (Translate) puts it, to the bit, signed zeros included.
TEST_F(AbilityTest, AMoveEndsWhereTheWorldStepPutsItUnderAnyParent) {
    const engine::Quaternion none = engine::Quaternion::Identity();
    const ParentCase parents[] = {
        {"no parent", false, {}, none, {1, 1, 1}, false},
        {"neutral root", true, {}, none, {1, 1, 1}, false},
        {"root at -0", true, {-0.0f, 0, -0.0f}, none, {1, 1, 1}, false},
        {"moved root", true, {0.3f, -1.7f, 0}, none, {1, 1, 1}, false},
        {"turned root", true, {}, engine::Quaternion::Euler(0, 0, 90), {1, 1, 1}, false},
        {"scaled root", true, {}, none, {2, 0.5f, 1}, false},
        {"neutral parent under a moved one", true, {}, none, {1, 1, 1}, true},
    };
    const Vector3 locals[] = {{-0.0f, -0.0f, -0.0f}, {0, 0, 0}, {0.25f, -3.5f, 0}, {-0.0f, 1e-3f, -0.0f}};
    const BaseMove::SimpleMoveType types[] = {BaseMove::SimpleMoveType::Up, BaseMove::SimpleMoveType::Down,
                                              BaseMove::SimpleMoveType::Left, BaseMove::SimpleMoveType::Right};
    // The last two turn nothing, but with their signed zeros and a negative speed give the step
    // -0 axes.
    const engine::Quaternion turns[] = {none, engine::Quaternion::Euler(0, 0, 30), {0, 0, 0, -1}, {-0.0f, -0.0f, -0.0f, 1}};
    const float speeds[] = {1.25f, -1.25f};
    // UpdateAbility is called by hand below and needs a frame time that is not 0. No further frame
    // runs, so the mover and the reference work with the same DeltaTime.
    driver.Step();
    ASSERT_GT(engine::Time::DeltaTime(), 0.0f);

    for (const ParentCase& c : parents) {
        engine::Transform* parent = MakeParent(c);
        for (Vector3 local : locals)
            for (BaseMove::SimpleMoveType type : types)
                for (engine::Quaternion turn : turns)
                    for (float speed : speeds) {
                    // The two objects get the same parent and the same local pose. One is moved by
                    // BaseMove and the other by Translate, so any difference in bits comes from
                    // the way the step is made.
                    GameObject& mover = GameObject::Create("mover");
                    GameObject& reference = GameObject::Create("reference");
                    for (GameObject* o : {&mover, &reference}) {
                        if (parent) o->GetTransform().SetParent(parent, false);
                        o->GetTransform().SetLocalPosition(local);
                        o->GetTransform().SetLocalRotation(turn);
                    }
                    auto& move = mover.AddComponent<BaseMove>();
                    move.Speed = speed;
                    move._MoveType = type;
                    engine::Transform& r = reference.GetTransform();
                    // Moves both objects three steps side by side. Direction and speed are read
                    // from move at each step, so changing _MoveType later turns the reference
                    // around too.
                    auto worldSteps = [&] {
                        for (int i = 0; i < 3; ++i) {
                            move.UpdateAbility();
                            r.Translate(r.Rotation() * (BaseMove::Direction(move._MoveType) *
                                                        (engine::Time::DeltaTime() * move.Speed)));
                        }
                    };
                    worldSteps();
                    EXPECT_EQ(Bits(mover.GetTransform().LocalPosition()), Bits(r.LocalPosition()))
                        << c.name << ", local (" << local.x << ", " << local.y << "), direction "
                        << static_cast<int>(type) << ", turned " << turn.z << " " << turn.w << ", speed "
                        << speed;
                    // A step that lands on the parent's origin along an axis, from either side.
                    const Vector3 back = r.LocalPosition();
                    // Copies the reference's position so that the way back starts from equal bits,
                    // even if the check above has failed.
                    mover.GetTransform().SetLocalPosition(back);
                    // Flipping the lowest bit turns a direction into its opposite. This needs Up
                    // and Down, and likewise Left and Right, to be neighbouring values that differ
                    // in that bit alone.
                    move._MoveType = static_cast<BaseMove::SimpleMoveType>(static_cast<int>(type) ^ 1);
                    worldSteps();
                    EXPECT_EQ(Bits(mover.GetTransform().LocalPosition()), Bits(r.LocalPosition()))
                        << c.name << " and back";
                    }
    }
}

// The field's short read of a position gives what the world getter gives, to the bit: under a
// neutral root (signed zeros, tiny, huge, endless and NaN points) and under every other parent.
TEST_F(AbilityTest, AFieldPositionIsTheWorldPositionToTheBitUnderAnyParent) {
    const engine::Quaternion none = engine::Quaternion::Identity();
    const ParentCase parents[] = {
        {"no parent", false, {}, none, {1, 1, 1}, false},
        {"neutral root", true, {}, none, {1, 1, 1}, false},
        {"root at -0", true, {-0.0f, 0, 0}, none, {1, 1, 1}, false},
        {"moved root", true, {0.3f, -1.7f, 0}, none, {1, 1, 1}, false},
        {"turned root", true, {}, engine::Quaternion::Euler(0, 0, 90), {1, 1, 1}, false},
        {"identity with a -0 axis", true, {}, {-0.0f, 0, 0, 1}, {1, 1, 1}, false},
        {"mirrored root", true, {}, none, {1, -1, 1}, false},
        {"neutral parent under a moved one", true, {}, none, {1, 1, 1}, true},
    };
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // 1e-45f rounds to the smallest float above 0, and 3e38f lies just below the largest, about
    // 3.4e38. At these ends even a harmless-looking extra addition or multiplication can change
    // the result.
    const Vector3 locals[] = {{-0.0f, -0.0f, -0.0f}, {0, 0, 0},   {0.25f, -3.5f, 7}, {1e-45f, -1e-45f, 0},
                              {3e38f, -3e38f, 0},     {inf, 0, 0}, {0, -inf, 0},     {0, 1, nan}};
    for (const ParentCase& c : parents) {
        engine::Transform* parent = MakeParent(c);
        for (Vector3 local : locals) {
            engine::Transform& t = GameObject::Create("object").GetTransform();
            if (parent) t.SetParent(parent, false);
            t.SetLocalPosition(local);
            // Comparing through Bits is what lets the NaN point take part; with == it would fail
            // even when both reads agree.
            EXPECT_EQ(Bits(FieldTransform::Position(t)), Bits(t.Position()))
                << c.name << ", local " << local.x << " " << local.y << " " << local.z;
        }
    }
}

}  // namespace
