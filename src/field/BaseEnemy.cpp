/*
 * Enabling an enemy restores its health, counts it with the shot manager and resets its abilities.
 * Contacts arrive through hitCol, which sorts them by layer, position, damage part and colour, and
 * either lowers the health, bounces the part off, changes the enemy's colour or passes the contact
 * to a player area or line. Damage only writes CurrentHealth; the next Update sees the 0 and runs
 * Kill, which counts the enemy down again.
 */
#include "field/BaseEnemy.h"

#include <algorithm>

#include "core/LayerSettingData.h"
#include "core/OstraMaker2D.h"
#include "field/BulletHitCol.h"
#include "field/DamageOnTouch.h"
#include "field/FieldContext.h"
#include "field/FieldTransform.h"
#include "field/PlayerDamageArea.h"
#include "field/PlayerUnlimitedLine.h"
#include "field/ZintraMaker.h"
#include "game/GameManager.h"
#include "save/Takeover.h"

void BaseEnemy::OnEnable() {
    if (!initFlag) init();
    wakeUp();
    reset();
}

void BaseEnemy::init() { initAbility(); }

void BaseEnemy::reset() {
    // A flash still running from the previous use must not carry over into this one.
    hitFlash_.Cancel();
    CurrentHealth = StartHealth;
    // Paired with the CountDownEnemy in both abandon methods; leaving any other way would keep the
    // enemy counted.
    if (GameManager* shots = FieldContext::Shots()) shots->CountUpEnemy();
    resetAbility();
    if (FieldContext::IsPuzzle()) FieldContext::QueueEffect(EmitKey, GetTransform().Position());
}

void BaseEnemy::Update() {
    hitFlash_.Step();
    if (UpdateHealth()) UpdateAbility();
    else Kill();
}

void BaseEnemy::UpdateAbility() { BaseAbility::CallAll(AbilityList, &BaseAbility::UpdateAbility); }

void BaseEnemy::initAbility() { BaseAbility::CallAll(AbilityList, &BaseAbility::init); }

void BaseEnemy::resetAbility() { BaseAbility::CallAll(AbilityList, &BaseAbility::reset); }

void BaseEnemy::updatePhase(std::int32_t updateNum) {
    // LastPhase keeps the highest phase reported and beforePhase the latest: calls with 2, 3, 1
    // leave 3 and 1.
    LastPhase = std::max(LastPhase, updateNum);
    beforePhase = updateNum;
}

// Testing for exactly 0 is enough because hitDamage never lets the health go below it.
bool BaseEnemy::UpdateHealth() { return CurrentHealth != 0; }

void BaseEnemy::Kill() {
    FieldContext::Shake(HitShakeLevel);
    // The burst takes its position before abandonEnemy gives the object up.
    FieldContext::EmitKillEffect(KillEffectTopName, FieldTransform::Position(GetTransform()));
    abandonEnemy();
}

void BaseEnemy::abandonEnemy() {
    if (GameManager* shots = FieldContext::Shots()) shots->CountDownEnemy();
    abandon();
}

void BaseEnemy::abandonEnemy_NoneKill() {
    if (GameManager* shots = FieldContext::Shots()) shots->CountDownEnemy();
    abandon();
}

bool BaseEnemy::layerCheck(const engine::GameObject& obj) const {
    const LayerSettingData* layers = FieldContext::Layers();
    return layers && Ostra::Utility::OstraMaker2D::LayerInLayerMask(
                         obj.Layer(), static_cast<std::uint32_t>(layers->TargetLayerMask_Enemy));
}

void BaseEnemy::countHit() {
    if (Takeover::instance) Takeover::instance->CurrentHitCount += 1;
}

void BaseEnemy::hitCol(engine::Collider2D& c) {
    engine::GameObject& other = c.GetGameObject();
    if (!layerCheck(other)) return;
    const engine::Vector3 position = FieldTransform::Position(GetTransform());
    // Still entering from above: neither hit nor able to reach the lines.
    if (!ZintraMaker::hitCheck(position)) return;

    // A damage part sits on the collider's parent, while player areas and lines sit on the touched
    // object itself. A collider with no parent, or whose parent has no part, falls through to
    // those checks.
    if (const engine::Transform* parent = other.GetTransform().Parent()) {
        // A shot's collider keeps these answers for its parent: they are asked at every hit.
        const BulletHitCol::Parts parts = BulletHitCol::PartsAbove(other, parent->GetGameObject());
        if (DamageOnTouch* part = parts.part) {
            const bool fromShot = parts.shot;
            // Colour change needs one colour on each side, different, and a part that is not
            // mixing: a Red enemy met by a Blue part changes, while a two-colour enemy goes on to
            // the damage test.
            if (_Colors.size() == 1 && part->_Colors.size() == 1 && !part->MixingColorFlag &&
                _Colors[0] != part->_Colors[0]) {
                // A part with ChangeComplate already set does nothing here, so it neither changes,
                // damages nor bounces off this enemy.
                if (part->ChangeComplate) return;
                // Read before the change: the enemy leaves by colour, whatever the change creates.
                const bool white = _Colors[0] == BulletColors::White;
                part->hitOrder_Change(*this, GetGameObject(), position);
                if (fromShot) countHit();
                // The enemy leaves either way and is counted down once; a White one takes the path
                // meant for leaving without a kill.
                if (white) abandonEnemy_NoneKill();
                else abandonEnemy();
                return;
            }
            if (ZintraMaker::GetDamageColor(_Colors, part->_Colors)) {
                hitDamage(*part, position);
                if (fromShot) countHit();
            } else {
                hitNoneDamage(*part, position);
            }
            return;
        }
    }
    if (PlayerDamageArea* area = other.GetComponent<PlayerDamageArea>()) {
        area->hitDamage(position);
        return;
    }
    if (PlayerUnlimitedLine* line = other.GetComponent<PlayerUnlimitedLine>()) line->hitLine(position);
}

void BaseEnemy::hitDamage(DamageOnTouch& c_DamageOnTouch, engine::Vector3 hitPosition) {
    // A part whose searchIgnore refuses this enemy has no effect, which keeps a lasting contact
    // from draining health at every call.
    if (!c_DamageOnTouch.searchIgnore(*this)) return;
    // Clamped so that overkill still reads as dead: health 2 and damage 5 give 0, where -3 would
    // pass UpdateHealth as alive.
    CurrentHealth = std::max(0, CurrentHealth - c_DamageOnTouch.Damage);
    hitFlash_.Start(GetGameObject());
    c_DamageOnTouch.setHitObj(*this);
    c_DamageOnTouch.hitOrder(GetGameObject(), hitPosition);
}

void BaseEnemy::hitNoneDamage(DamageOnTouch& c_DamageOnTouch, engine::Vector3 hitPosition) {
    if (!c_DamageOnTouch.searchIgnore(*this)) return;
    c_DamageOnTouch.hitOrder_None(GetGameObject(), hitPosition);
    c_DamageOnTouch.setHitObj(*this);
}

void BaseEnemy::Reflect(engine::FieldVisitor& v) {
    FieldGameObject::Reflect(v);
    ENGINE_FIELD(v, StartHealth);
    ENGINE_FIELD(v, CurrentHealth);
    ENGINE_FIELD(v, Phase);
    ENGINE_FIELD(v, beforePhase);
    ENGINE_FIELD(v, LastPhase);
    ENGINE_FIELD(v, AbilityList);
    ENGINE_FIELD(v, TargetLayerMask);
    ENGINE_FIELD(v, HitSE);
    ENGINE_FIELD(v, EffectKey);
    ENGINE_FIELD(v, HitShakeLevel);
    ENGINE_FIELD(v, _Colors);
    ENGINE_FIELD(v, EnemyId);
    ENGINE_FIELD(v, KillEffectTopName);
    ENGINE_FIELD(v, EmitKey);
}
