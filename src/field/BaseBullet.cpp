/*
 * Enabling a shot prepares its abilities, and each frame steps them before looking at
 * OtherDeathFlag. An ability therefore asks for removal by raising that flag, not by removing the
 * shot itself while the list is being walked. Contacts take a second path: hitCol tests the other
 * object's layer against the shared limit mask.
 */
#include "field/BaseBullet.h"

#include "core/LayerSettingData.h"
#include "core/OstraMaker2D.h"
#include "field/DOT_Bullet.h"
#include "field/FieldContext.h"

using Ostra::Utility::OstraMaker2D;

void BaseBullet::OnEnable() {
    if (!initFlag) init();
    wakeUp();
    reset();
}

void BaseBullet::init() { initAbility(); }

void BaseBullet::initAbility() { BaseAbility::CallAll(AbilityList, &BaseAbility::init); }

void BaseBullet::resetAbility() { BaseAbility::CallAll(AbilityList, &BaseAbility::reset); }

void BaseBullet::reset() {
    // The flag is cleared after the abilities reset, so a reused shot starts with no removal
    // pending, whatever they did.
    resetAbility();
    OtherDeathFlag = false;
}

void BaseBullet::Update() {
    // Abilities go first so that a flag raised in this frame removes the shot in this frame.
    UpdateAbility();
    UpdateDeath();
}

void BaseBullet::UpdateAbility() { BaseAbility::CallAll(AbilityList, &BaseAbility::UpdateAbility); }

void BaseBullet::UpdateDeath() {
    if (OtherDeathFlag) abandon();
}

void BaseBullet::hitCol(engine::Collider2D& c) {
    if (layerCheck_Area(c.GetGameObject())) abandon();
}

bool BaseBullet::layerCheck(const engine::GameObject& obj) const {
    const LayerSettingData* layers = FieldContext::Layers();
    return layers && OstraMaker2D::LayerInLayerMask(obj.Layer(), static_cast<std::uint32_t>(layers->TargetLayerMask_Bullet));
}

bool BaseBullet::layerCheck_Area(const engine::GameObject& obj) const {
    const LayerSettingData* layers = FieldContext::Layers();
    // Without layer settings nothing counts as a limit, and contacts leave the shot alive.
    return layers && OstraMaker2D::LayerInLayerMask(obj.Layer(), static_cast<std::uint32_t>(layers->LimitLayer_Bullet));
}

void BaseBullet::abandonBullet() { abandon(); }

void BaseBullet::Reflect(engine::FieldVisitor& v) {
    FieldGameObject::Reflect(v);
    ENGINE_FIELD(v, AbilityList);
    ENGINE_FIELD(v, TargetLayerMask);
    ENGINE_FIELD(v, LimitLayer);
    ENGINE_FIELD(v, _BulletColor);
    ENGINE_FIELD(v, _DOT);
    ENGINE_FIELD(v, ChangeColorObjList);
    ENGINE_FIELD(v, _BulletType);
    ENGINE_FIELD(v, OtherDeathFlag);
    ENGINE_FIELD(v, tmpChangePosition);
}
