/*
 * Checks what happens when shots, enemies, lines and field edges touch: damage, colour changes,
 * kills, bounces and the end of the run. Many cases call an enemy's hitCol directly with the other
 * side's collider, which gives an exact number of contacts without running physics; the others let
 * the driver run until the contact comes about. The results are read from the pool, the enemy
 * count in shots, the run's hit count, the camera and the recorded sounds and effects. A hit
 * lowers health at once, but a kill is carried out in the enemy's next update, so a case that
 * expects one has to step the driver.
 */
#include <gtest/gtest.h>

#include <functional>

#include "field/BulletHitCol.h"
#include "field/BulletParticle.h"
#include "field/DOT_ExplodeBullet.h"
#include "field/EnemyBomb.h"
#include "field/EnemyParent.h"
#include "field/EnemyWhite.h"
#include "field/PlayerDamageArea.h"
#include "field/PlayerUnlimitedLine.h"
#include "src/field/FieldTestScene.h"
#include "ui/UIManager_Game.h"

using engine::GameObject;
using engine::Vector3;
using C = BulletColors;
using Hit = DamageOnTouch::HitTypes;

namespace {

// Adds short ways to reach the counters and components that the contact cases keep asking for; the
// scene itself comes from the base class.
class ContactTest : public field_test::FieldScene {
protected:
    int HitCount() const { return Takeover::instance->CurrentHitCount; }
    // Counts the objects of one template that are in play. The pool's list also keeps released
    // objects, so its length would not tell.
    int ActiveFrom(const GameObject& templateObj) {
        int n = 0;
        for (const auto& ref : pool->pooledGameObjects[templateObj.GetInstanceID()])
            if (ref && ref->ActiveSelf()) ++n;
        return n;
    }
    // Dereferences the lookup without a test, so the object must carry an enemy part; PartOf asks
    // the same for a shot's part.
    static BaseEnemy& EnemyOf(GameObject& o) { return *o.GetComponent<BaseEnemy>(); }
    static DOT_Bullet& PartOf(GameObject& o) { return *o.GetComponent<DOT_Bullet>(); }
};

// Goes the whole way through physics: the shot covers the gap of about 1 at speed 3, and the
// contact, the damage and the kill follow from the driver's steps.
TEST_F(ContactTest, ShotFlyingIntoAMatchingEnemyKillsItWithShakeAndBurst) {
    GameObject& enemy = Spawn(MakeEnemy({.colors = {C::Red}, .health = 1, .shake = 2}), {0, 0.5f, 0});
    EXPECT_EQ(shots->EnemyCount, 1);
    GameObject& shot = Spawn(MakeShot({.colors = {C::Red}, .speed = 3}), {0, -0.5f, 0});
    // Stops as soon as the enemy is gone and gives up after 2 s, so the checks below see the state
    // right at the kill.
    ASSERT_TRUE(driver.RunUntil([&] { return !enemy.ActiveSelf(); }, 2));
    EXPECT_FALSE(shot.ActiveSelf());
    EXPECT_FALSE(PartOf(shot).parent->live);
    EXPECT_EQ(shots->EnemyCount, 0);
    EXPECT_EQ(HitCount(), 1);
    EXPECT_EQ(camera->CurrentShakeCameraLevel, 2) << "the shot's level 1, then the kill's own level";
    EXPECT_EQ(Kills("EnemyKill_R"), 1);
    EXPECT_EQ(Played(SoundEnum::SE_EnemyKill), 1);
}

// Two direct hits without a step in between stand for two contacts in one physics step. The health
// goes 2 - 1 = 1, and then the 5 damage stops at 0 instead of reaching -4.
TEST_F(ContactTest, KillWaitsForTheEnemysNextUpdate) {
    GameObject& enemy = Spawn(MakeEnemy({.health = 2}), {});
    GameObject& first = Spawn(MakeShot({.damage = 1}), {});
    GameObject& second = Spawn(MakeShot({.damage = 5}, "Big"), {});
    EnemyOf(enemy).hitCol(ColliderOf(first));
    EnemyOf(enemy).hitCol(ColliderOf(second));
    EXPECT_EQ(EnemyOf(enemy).CurrentHealth, 0) << "health never goes below 0";
    EXPECT_TRUE(enemy.ActiveSelf()) << "both hits of the step land before the kill";
    EXPECT_EQ(Kills("EnemyKill_R"), 0);
    driver.Step();
    EXPECT_FALSE(enemy.ActiveSelf());
    EXPECT_EQ(Kills("EnemyKill_R"), 1);
}

// A green shot on a red enemy takes both off the field and puts a yellow shot in the enemy's
// place. This holds for all three hit types, including those that otherwise survive a hit.
TEST_F(ContactTest, SingleColourShotChangesASingleColourEnemyOfAnotherColour) {
    GameObject& yellow = MakeShot({.colors = {C::Yellow}, .mixing = true}, "Yellow");
    // The change takes its result from this slot, so the template has to be in place before the
    // first contact.
    shots->Yellow = &yellow;
    for (Hit mode : {Hit::One, Hit::Pierce, Hit::Multi}) {
        // Empties the records so that each pass can expect exact numbers. The run's hit count goes
        // on across passes, which is why it is compared with hitsBefore.
        ClearRecords();
        const int hitsBefore = HitCount();
        GameObject& enemy = Spawn(MakeEnemy({.colors = {C::Red}}), {0.5f, 1, 0});
        GameObject& shot = Spawn(MakeShot({.colors = {C::Green}, .hitType = mode}, "Green"), {0.5f, 0.9f, 0});
        // Taken after the enemy has counted itself in, so the change has to bring the number down
        // by one.
        const int count = shots->EnemyCount;
        EnemyOf(enemy).hitCol(ColliderOf(shot));
        EXPECT_FALSE(enemy.ActiveSelf());
        EXPECT_FALSE(shot.ActiveSelf()) << "a change removes every kind of shot";
        EXPECT_TRUE(PartOf(shot).ChangeComplate);
        EXPECT_EQ(shots->EnemyCount, count - 1);
        EXPECT_EQ(HitCount(), hitsBefore + 1);
        EXPECT_EQ(ActiveFrom(yellow), 1);
        // The new shot appears at the enemy's (0.5, 1), not at the position of the green shot,
        // which is 0.1 lower.
        EXPECT_EQ(pool->pooledGameObjects[yellow.GetInstanceID()].back()->GetTransform().Position(),
                  (Vector3{0.5f, 1, 0}));
        EXPECT_EQ(Effects(EffectKeys::Fusion_Yellow), 1);
        EXPECT_EQ(Kills("EnemyKill_R"), 0) << "no kill presentation on a change";
        EXPECT_EQ(camera->CurrentShakeCameraLevel, 0);
        // Releases the yellow shot, otherwise the next pass would find two active ones.
        pool->pooledGameObjects[yellow.GetInstanceID()].back()->GetComponent<BaseBullet>()->abandon();
    }
}

// The counterpart to the case above: a shot marked as mixing does not change a single-colour
// enemy. It counts as a harmless hit, with the bad-hit effect in the enemy's colour.
TEST_F(ContactTest, MixedShotBouncesOffASingleColourEnemyInsteadOfChangingIt) {
    GameObject& enemy = Spawn(MakeEnemy({.colors = {C::Red}}), {});
    GameObject& shot = Spawn(MakeShot({.colors = {C::Purple}, .mixing = true}, "Purple"), {});
    EnemyOf(enemy).hitCol(ColliderOf(shot));
    EXPECT_TRUE(enemy.ActiveSelf());
    EXPECT_EQ(shots->EnemyCount, 1);
    EXPECT_FALSE(PartOf(shot).ChangeComplate);
    EXPECT_FALSE(shot.ActiveSelf()) << "a One shot is removed by a harmless hit";
    EXPECT_EQ(Effects(EffectKeys::ColorHit_Red_Bad), 1);
}

TEST_F(ContactTest, WhiteEnemyTakesTheShotsColourAndTheCountStaysRight) {
    GameObject& redEnemy = MakeEnemy({.colors = {C::Red}}, "RedEnemy");
    // The coloured enemy that replaces the white one is taken from this list, so the red template
    // must be in it.
    enemyCatalog->_EnemyObjList_Puzzle = {&redEnemy};
    GameObject& white = Spawn(MakeEnemy<EnemyWhite>({.colors = {C::White}}, "White"), {-0.5f, 0, 0});
    EXPECT_EQ(shots->EnemyCount, 1);
    EnemyOf(white).hitCol(ColliderOf(Spawn(MakeShot({.colors = {C::Red}}), {-0.5f, 0, 0})));
    EXPECT_FALSE(white.ActiveSelf());
    ASSERT_EQ(ActiveFrom(redEnemy), 1);
    EXPECT_EQ(shots->EnemyCount, 1) << "the new red enemy counted itself in, the white one out";
}

TEST_F(ContactTest, UsedShotPassesOtherColoursWithoutEffect) {
    GameObject& enemy = Spawn(MakeEnemy({.colors = {C::Blue}}), {});
    GameObject& shot = Spawn(MakeShot({.colors = {C::Red}, .hitType = Hit::Pierce}), {});
    // Sets by hand the mark that a shot carries after it has changed an enemy. From then on a
    // contact with another colour leaves no damage, sound, hit count or removal.
    PartOf(shot).ChangeComplate = true;
    EnemyOf(enemy).hitCol(ColliderOf(shot));
    EXPECT_TRUE(enemy.ActiveSelf());
    EXPECT_TRUE(shot.ActiveSelf());
    EXPECT_TRUE(sound->Played().empty());
    EXPECT_EQ(HitCount(), 0);
}

// Neither of the enemy's two colours matches green, and with two colours it cannot be changed
// either, so only the bounce is left.
TEST_F(ContactTest, TwoColourEnemyIsNotHurtByAThirdColour) {
    GameObject& enemyTemplate = MakeEnemy({.colors = {C::Red, C::Blue}, .health = 3});
    GameObject& enemy = Spawn(enemyTemplate, {});

    GameObject& one = Spawn(MakeShot({.colors = {C::Green}}, "GreenOne"), {});
    EnemyOf(enemy).hitCol(ColliderOf(one));
    EXPECT_EQ(EnemyOf(enemy).CurrentHealth, 3);
    EXPECT_FALSE(one.ActiveSelf()) << "a One shot is removed by a harmless hit";
    EXPECT_EQ(Effects(EffectKeys::ColorHit_Red_Bad), 1);
    EXPECT_EQ(Played(SoundEnum::SE_BadHit), 1);

    // A piercing shot bounces off once however long the contact lasts.
    GameObject& pierce = Spawn(MakeShot({.colors = {C::Green}, .hitType = Hit::Pierce}, "GreenPierce"), {});
    // Ten contacts add a single effect. The total of 2 below is one from the first shot and one
    // from this one, because the piercing shot remembers the enemy after the first bounce.
    for (int step = 0; step < 10; ++step) EnemyOf(enemy).hitCol(ColliderOf(pierce));
    EXPECT_TRUE(pierce.ActiveSelf());
    EXPECT_EQ(Effects(EffectKeys::ColorHit_Red_Bad), 2);
    EXPECT_EQ(HitCount(), 0);
}

// At y = 2.8 the enemy still counts as being above the field, and both kinds of contact must pass
// without effect: a matching shot that would kill it, and the line that would end the run.
TEST_F(ContactTest, EnemyAboveTheFieldIsNeitherHurtNorEndsTheRun) {
    GameObject& enemy = Spawn(MakeEnemy({.health = 1}), {0, 2.8f, 0});
    auto& line = MakeArea<PlayerDamageArea>("PlayerLine", field_test::kLineLayer, {0, 2.8f, 0}, {3, 0.1f});
    EnemyOf(enemy).hitCol(ColliderOf(Spawn(MakeShot({}), {0, 2.8f, 0})));
    EnemyOf(enemy).hitCol(*line.GetComponent<engine::Collider2D>());
    EXPECT_EQ(EnemyOf(enemy).CurrentHealth, 1);
    EXPECT_FALSE(controller->gameoverCatch);
    EXPECT_EQ(HitCount(), 0);
}

TEST_F(ContactTest, PlayerLineEndsTheRunOnlyWhileActive) {
    auto& line = MakeArea<PlayerDamageArea>("PlayerLine", field_test::kLineLayer, {0, -2.4f, 0}, {3, 0.1f});
    GameObject& lineParticle = GameObject::Create("LineParticle");
    line.m_LineParticle = &lineParticle;
    GameObject& enemy = Spawn(MakeEnemy({}), {0.4f, -2.35f, 0});
    // None of these states may let the line react. The same enemy is used throughout, so the
    // ignored contacts must also leave nothing behind that would block the real one later.
    for (GAME_STATUS status : {GAME_STATUS::LevelChangeInterval, GAME_STATUS::StageClear, GAME_STATUS::Pause,
                               GAME_STATUS::Gameover, GAME_STATUS::Begin}) {
        controller->CURRENT_GAME_STATUS = status;
        EnemyOf(enemy).hitCol(*line.GetComponent<engine::Collider2D>());
        EXPECT_FALSE(controller->gameoverCatch) << static_cast<int>(status);
    }
    EXPECT_EQ(Effects(EffectKeys::Hit_PlayerLine), 0);

    controller->CURRENT_GAME_STATUS = GAME_STATUS::Active;
    // From here on the contact comes from physics, as the enemy at y = -2.35 overlaps the line at
    // -2.4.
    driver.Step(3);
    EXPECT_TRUE(controller->gameoverCatch) << "through the physics contact";
    EXPECT_FALSE(lineParticle.ActiveSelf());
    // Asks for at least one, because the contact lasts over several steps and the number of
    // repeats is not what matters here.
    ASSERT_GE(Effects(EffectKeys::Hit_PlayerLine), 1);
    for (EffectKeys key : {EffectKeys::Fusion_Purple, EffectKeys::Fusion_Yellow, EffectKeys::Fusion_LightBlue})
        EXPECT_GE(Effects(key), 1);
    EXPECT_GE(Kills("EnemyKill_RB"), 1);
    EXPECT_GE(Kills("EnemyKill_BG"), 1);
    const auto& played = particles->Played();
    const auto it = std::find_if(played.begin(), played.end(),
                                 [](const auto& p) { return p.key == EffectKeys::Hit_PlayerLine; });
    ASSERT_NE(it, played.end());
    EXPECT_EQ(it->position, (Vector3{0.4f, -2.4f, 0})) << "the enemy's x on the line's own y";
}

// The first enemy to touch the line in normal play sets the limit break flag, raises its count and
// switches off two of the three objects in memorys. Later touches do nothing.
TEST_F(ContactTest, WarningLineGivesTheLimitBreakOncePerScene) {
    auto& line = MakeArea<PlayerUnlimitedLine>("WarningLine", field_test::kLineLayer, {0, -2, 0}, {3, 0.1f});
    GameObject& a = GameObject::Create("A");
    GameObject& b = GameObject::Create("B");
    GameObject& c = GameObject::Create("C");
    line.memorys = {&a, &b, &c};
    auto& lineCollider = *line.GetComponent<engine::Collider2D>();
    GameObject& enemyTemplate = MakeEnemy({});

    controller->tutorialMode = true;
    // A new enemy is spawned for each touch, so no result can hang on what an earlier enemy has
    // already done.
    EnemyOf(Spawn(enemyTemplate, {0, -2, 0})).hitCol(lineCollider);
    controller->tutorialMode = false;
    controller->previewMode = true;
    EnemyOf(Spawn(enemyTemplate, {0, -2, 0})).hitCol(lineCollider);
    EXPECT_FALSE(shots->limitBreakFlag) << "the tutorial and the preview never give it";
    controller->previewMode = false;

    EnemyOf(Spawn(enemyTemplate, {0.2f, -2, 0})).hitCol(lineCollider);
    EXPECT_TRUE(shots->limitBreakFlag);
    EXPECT_EQ(shots->limitBreakCount, 1);
    EXPECT_FALSE(a.ActiveSelf());
    EXPECT_FALSE(b.ActiveSelf());
    EXPECT_TRUE(c.ActiveSelf());

    shots->limitBreakFlag = false;  // the limit break has run out
    // The flag has been cleared by hand and still stays false, so the line must remember its one
    // use apart from limitBreakFlag.
    EnemyOf(Spawn(enemyTemplate, {-0.2f, -2, 0})).hitCol(lineCollider);
    EXPECT_FALSE(shots->limitBreakFlag);
    EXPECT_EQ(shots->limitBreakCount, 1);
}

// The hit list of the shot limits the damage to one, 5 - 1 = 4, although the contact goes on for
// many steps.
TEST_F(ContactTest, PiercingShotHitsAnEnemyOnceHoweverLongTheContact) {
    GameObject& enemy = Spawn(MakeEnemy({.health = 5, .size = 0.6f}), {0, 0.5f, 0});
    GameObject& shot = Spawn(MakeShot({.hitType = Hit::Pierce, .speed = 0.5f}), {0, 0, 0});
    // 2.5 s at speed 0.5 carry the shot from 0 to about 1.25, beyond the enemy around y = 0.5.
    driver.RunSeconds(2.5);
    EXPECT_TRUE(shot.ActiveSelf());
    EXPECT_GT(shot.GetTransform().Position().y, 0.9f) << "the shot has passed through";
    EXPECT_EQ(EnemyOf(enemy).CurrentHealth, 4);
    EXPECT_GT(HitCount(), 1) << "the run's hit count grows on every contact step of a match";
}

// Each hit is forgotten after the list's interval, so a lasting contact hurts again and again: 100
// - 4 = 96.
TEST_F(ContactTest, MultiShotHitsAboutOncePerSecondOfGameTime) {
    GameObject& enemy = Spawn(MakeEnemy({.health = 100, .size = 2}), {});
    Spawn(MakeShot({.hitType = Hit::Multi}), {});
    // Ends midway between the hits expected at 3 s and 4 s, so a few frames of drift do not change
    // the count.
    driver.RunSeconds(3.5);
    EXPECT_EQ(EnemyOf(enemy).CurrentHealth, 96) << "hits at about 0, 1, 2 and 3 s";
}

// The shot remembers a use of the enemy, not the object. The second contact in a use is ignored,
// but after release and respawn the same object can be hit again.
TEST_F(ContactTest, ReusedEnemyIsANewTargetForALongLivedPiercingShot) {
    GameObject& enemyTemplate = MakeEnemy({.health = 3});
    GameObject& enemy = Spawn(enemyTemplate, {});
    GameObject& shot = Spawn(MakeShot({.hitType = Hit::Pierce}), {});
    EnemyOf(enemy).hitCol(ColliderOf(shot));
    EnemyOf(enemy).hitCol(ColliderOf(shot));
    EXPECT_EQ(EnemyOf(enemy).CurrentHealth, 2);

    // Puts the enemy back into the pool without a kill, which frees the object for the next spawn.
    EnemyOf(enemy).abandonEnemy_NoneKill();
    ASSERT_EQ(&Spawn(enemyTemplate, {}), &enemy);
    EnemyOf(enemy).hitCol(ColliderOf(shot));
    EXPECT_EQ(EnemyOf(enemy).CurrentHealth, 2) << "full health again, then hit once more";
    // The list holds two entries for one object, one per use.
    EXPECT_EQ(PartOf(shot).hitList.size(), 2u);
}

// The lower side of the edge lies at 3 - 0.1 = 2.9, and the shot sets out from 2 at speed 6, so it
// arrives well within the limit of 1 s.
TEST_F(ContactTest, FieldEdgeRemovesAShotSilently) {
    GameObject& edge = GameObject::Create("TopEdge");
    edge.SetLayer(field_test::kEdgeLayer);
    edge.GetTransform().SetPosition({0, 3, 0});
    edge.AddComponent<engine::BoxCollider2D>().SetSize({4, 0.2f});
    GameObject& shot = Spawn(MakeShot({.speed = 6}), {0, 2, 0});
    ASSERT_TRUE(driver.RunUntil([&] { return !shot.ActiveSelf(); }, 1));
    EXPECT_FALSE(shot.GetComponent<BaseBullet>()->live);
    // One more frame gives a late sound, effect or shake the chance to show up before the records
    // are checked.
    driver.Step();
    EXPECT_TRUE(sound->Played().empty());
    EXPECT_TRUE(particles->Played().empty());
    EXPECT_EQ(camera->CurrentShakeCameraLevel, 0);
}

// The colour in ExplodeColor picks the shot that is released, here the one set in shots->Purple.
// The shake and the countdown of enemies happen as with an ordinary kill, but no burst is shown.
TEST_F(ContactTest, BombEnemyReleasesItsExplosionColourWhenKilled) {
    GameObject& purple = MakeShot({.colors = {C::Purple}, .mixing = true}, "Purple");
    shots->Purple = &purple;
    GameObject& bombTemplate = MakeEnemy<EnemyBomb>({.colors = {C::Red}, .health = 1, .shake = 3}, "Bomb");
    bombTemplate.GetComponent<EnemyBomb>()->ExplodeColor = C::Purple;
    GameObject& bomb = Spawn(bombTemplate, {0.3f, 0.3f, 0});
    // No hit is needed: the next update finds the health at 0 and carries out the kill.
    EnemyOf(bomb).CurrentHealth = 0;
    driver.Step();
    EXPECT_FALSE(bomb.ActiveSelf());
    EXPECT_EQ(ActiveFrom(purple), 1);
    EXPECT_EQ(Kills("EnemyKill_R"), 0) << "a bomb has no kill burst";
    EXPECT_EQ(camera->CurrentShakeCameraLevel, 3);
    EXPECT_EQ(shots->EnemyCount, 0);
}

// The spawner takes one enemy for each point and pairs the two lists by index, so the second
// entry, blue, goes to the second point at x = 0.5.
TEST_F(ContactTest, GroupSpawnerPlacesOneEnemyPerPointAndIsNotCounted) {
    GameObject& red = MakeEnemy({.colors = {C::Red}}, "Red");
    GameObject& blue = MakeEnemy({.colors = {C::Blue}}, "Blue");
    GameObject& groupTemplate = GameObject::CreateTemplate("Group");
    auto& group = groupTemplate.AddComponent<EnemyParent>();
    for (float x : {-0.5f, 0.5f}) {
        GameObject& point = GameObject::CreateTemplate("Point");
        point.GetTransform().SetParent(&groupTemplate.GetTransform(), false);
        point.GetTransform().SetLocalPosition({x, 0, 0});
        group.tsList.push_back(&point.GetTransform());
    }
    group.EnemyList = {&red, &blue};
    GameObject& placed = Spawn(groupTemplate, {0, 2, 0});
    EXPECT_TRUE(placed.ActiveSelf());
    // Two and not three: the group object stays active but does not count itself as an enemy.
    EXPECT_EQ(shots->EnemyCount, 2);
    ASSERT_EQ(ActiveFrom(red), 1);
    ASSERT_EQ(ActiveFrom(blue), 1);
    EXPECT_EQ(pool->pooledGameObjects[blue.GetInstanceID()][0]->GetTransform().Position(), (Vector3{0.5f, 2, 0}));
}

// The explosion is spawned where the shot is, whether the hit does damage or bounces off, and the
// shot then goes.
TEST_F(ContactTest, ExplodingShotLeavesAnExplosionAtEachHit) {
    GameObject& boom = GameObject::CreateTemplate("Boom");
    boom.AddComponent<DamageOnTouch>();
    GameObject& shotTemplate = GameObject::CreateTemplate("ExplodeShot");
    auto& bullet = shotTemplate.AddComponent<BaseBullet>();
    auto& part = shotTemplate.AddComponent<DOT_ExplodeBullet>();
    // This template is built by hand, so the link from the damage part to its bullet has to be set
    // here; the part needs it to take the whole shot off the field.
    part.parent = &bullet;
    part._Colors = {C::Red};
    part.Explode = &boom;
    GameObject& col = GameObject::CreateTemplate("HitCol");
    col.GetTransform().SetParent(&shotTemplate.GetTransform(), false);
    col.SetLayer(field_test::kShotLayer);
    col.AddComponent<engine::CircleCollider2D>();

    // Two colours keep the red shot from changing the enemy, so the contact ends as a harmless
    // hit.
    GameObject& blueEnemy = Spawn(MakeEnemy({.colors = {C::Blue, C::Green}}, "BG"), {1, 0, 0});
    GameObject& shot = Spawn(shotTemplate, {1, 0, 0});
    EnemyOf(blueEnemy).hitCol(ColliderOf(shot));
    EXPECT_EQ(ActiveFrom(boom), 1) << "a harmless hit explodes too";
    EXPECT_FALSE(shot.ActiveSelf());

    GameObject& redEnemy = Spawn(MakeEnemy({.colors = {C::Red}, .health = 2}, "R"), {-1, 0, 0});
    // Placed 0.1 above the enemy so that the position check below can tell the shot's place from
    // the enemy's.
    GameObject& again = Spawn(shotTemplate, {-1, 0.1f, 0});
    EnemyOf(redEnemy).hitCol(ColliderOf(again));
    EXPECT_EQ(EnemyOf(redEnemy).CurrentHealth, 1);
    EXPECT_EQ(ActiveFrom(boom), 2);
    // Index 1 is the second explosion; the first is still active, so the pool could not hand it
    // out again.
    EXPECT_EQ(pool->pooledGameObjects[boom.GetInstanceID()][1]->GetTransform().Position(), (Vector3{-1, 0.1f, 0}));
    EXPECT_EQ(camera->CurrentShakeCameraLevel, 0) << "an explosion shot does not shake on its own";
}

// In the editor a press on the enemy's collider object removes the enemy. The case sends the
// pointer event straight to the trigger, then repeats it on a second use and with the UI locked.
TEST_F(ContactTest, EditorTapRemovesAnEnemyAndCountsItDownOnce) {
    controller->EditFlag = true;
    controller->EditTurnFlag = true;
    GameObject& enemyTemplate = MakeEnemy({});
    Spawn(enemyTemplate, {});
    GameObject& enemy = Spawn(enemyTemplate, {1, 0, 0});
    EXPECT_EQ(shots->EnemyCount, 2);
    // The collider is the enemy's first child, and the trigger sits on that child, not on the
    // enemy itself.
    GameObject& col = enemy.GetTransform().GetChild(0).GetGameObject();
    auto* trigger = col.GetComponent<engine::EventTrigger>();
    ASSERT_NE(trigger, nullptr);
    EXPECT_EQ(col.GetComponent<EnemyHitCol>()->buttonTrigger.Get(), trigger);
    engine::PointerEventData data;
    trigger->OnPointerEvent(engine::EventTriggerType::PointerDown, data);
    EXPECT_FALSE(enemy.ActiveSelf());
    EXPECT_EQ(shots->EnemyCount, 1);
    EXPECT_EQ(Played(SoundEnum::SE_CreateBullet_Red), 1);

    // Expected to bring back the enemy just removed, so col and trigger still belong to the object
    // under test. The count goes up to 2 again.
    Spawn(enemyTemplate, {1, 0, 0});
    std::vector<engine::EventTrigger*> triggers;
    col.GetComponents(triggers);
    EXPECT_EQ(triggers.size(), 1u) << "the trigger is added once per object";

    // With the game UI locked the tap still removes the enemy, silently.
    auto& ui = GameObject::Create("UIManager_Game").AddComponent<UIManager_Game>();
    ui.init();
    // The lock silences the tap but does not block it: the enemy goes and the count falls to 1,
    // while the number of sounds stays at 1 from the first tap.
    ui.lockUI();
    trigger->OnPointerEvent(engine::EventTriggerType::PointerDown, data);
    EXPECT_FALSE(enemy.ActiveSelf());
    EXPECT_EQ(shots->EnemyCount, 1);
    EXPECT_EQ(Played(SoundEnum::SE_CreateBullet_Red), 1);
}

// Each entry of the skin list switches the trail at the same index, on for 1 and off for 0.
TEST_F(ContactTest, ShotTrailShowsTheSwitchedOnSkins) {
    GameObject& shotTemplate = MakeShot({});
    auto& trails = shotTemplate.AddComponent<BulletParticle>();
    for (int i = 0; i < 3; ++i) {
        GameObject& trail = GameObject::CreateTemplate("Trail");
        trail.GetTransform().SetParent(&shotTemplate.GetTransform(), false);
        trails.ParticleArray.push_back(&trail);
    }
    GameObject& shot = Spawn(shotTemplate, {});
    auto& own = *shot.GetComponent<BulletParticle>();
    own.SetSkin({1, 0, 1});
    EXPECT_TRUE(own.ParticleArray[0]->ActiveSelf());
    EXPECT_FALSE(own.ParticleArray[1]->ActiveSelf());
    EXPECT_TRUE(own.ParticleArray[2]->ActiveSelf());
    own.SetSkin({});
    EXPECT_FALSE(own.ParticleArray[1]->ActiveSelf()) << "an empty list leaves them as they are";
    // The fourth entry has no trail to go with it and must be passed over.
    own.SetSkin({0, 1, 0, 1});
    EXPECT_FALSE(own.ParticleArray[0]->ActiveSelf());
    EXPECT_TRUE(own.ParticleArray[1]->ActiveSelf());
}

// A shot's collider keeps the enemies' lookups on the object above it; through every change of
// that object's components, of the collider's parent and of the shot's use, the kept answers are
// what the lookups give, and a collider without a shot's part is looked up on the spot.
TEST_F(ContactTest, AShotCollidersKeptPartsAreWhatTheLookupsGiveThroughEveryChange) {
    GameObject& shot = Spawn(MakeShot({}), {});
    GameObject& collider = ColliderOf(shot).GetGameObject();
    GameObject& other = GameObject::Create("Other");
    GameObject& bare = GameObject::Create("Bare");
    // An object under the shot without a collider's own part. It stands for the case in which
    // nothing is kept and the lookup is made on the spot.
    bare.GetTransform().SetParent(&shot.GetTransform(), false);
    // Reads the parent anew at each call, because some of the steps move the collider to another
    // object.
    const auto above = [&]() -> GameObject& { return collider.GetTransform().Parent()->GetGameObject(); };
    // Compares PartsAbove with fresh component lookups on the parent. Two looks are made so that
    // both the first answer after a change and the one kept from it are covered.
    const auto agrees = [&](GameObject& colliderObject, GameObject& parent, const char* step) {
        for (int look = 0; look < 2; ++look) {  // the second from what was kept
            const BulletHitCol::Parts parts = BulletHitCol::PartsAbove(colliderObject, parent);
            EXPECT_EQ(parts.part, parent.GetComponent<DamageOnTouch>()) << step;
            EXPECT_EQ(parts.shot, parent.GetComponent<BaseBullet>() != nullptr) << step;
        }
    };
    // Filled by the second step and destroyed by the last, so the steps only work in the order of
    // the table.
    DamageOnTouch* added = nullptr;
    // The steps build on each other: each changes the scene left by the one before. Destroying a
    // part and letting the frame pass are separate steps, so the answers are also compared while
    // the part is only marked.
    const struct {
        const char* name;
        std::function<void()> run;
    } steps[] = {
        {"a new shot", [] {}},
        {"a part added after the shot's own", [&] { added = &shot.AddComponent<DamageOnTouch>(); }},
        {"the shot's own part destroyed", [&] { engine::Destroy(shot.GetComponent<DOT_Bullet>()); }},
        {"the destroyed part gone", [&] { driver.Step(); }},
        {"the bullet destroyed", [&] { engine::Destroy(shot.GetComponent<BaseBullet>()); }},
        {"the collider under another object", [&] { collider.GetTransform().SetParent(&other.GetTransform(), false); }},
        {"a part added there", [&] { other.AddComponent<DamageOnTouch>(); }},
        {"a bullet added there", [&] { other.AddComponent<BaseBullet>(); }},
        {"back under the shot", [&] { collider.GetTransform().SetParent(&shot.GetTransform(), false); }},
        {"the added part destroyed", [&] { engine::Destroy(added); driver.Step(); }},
    };
    for (const auto& step : steps) {
        step.run();
        agrees(collider, above(), step.name);
        // The bare object stays under the shot all along, so it sees the shot's changes even while
        // the collider is elsewhere.
        agrees(bare, shot, step.name);
    }
}

}  // namespace
