// A shot: owns its abilities (movement, life-time limit, emitters), removes itself at the field's edge and when an ability asks it to.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/physics/Collider2D.h"
#include "field/BaseAbility.h"
#include "field/BulletColors.h"
#include "field/FieldGameObject.h"

class DOT_Bullet;

// A shot template is one object with a BaseBullet and a DOT_Bullet (whose parent is this bullet)
// and a child collider object whose BulletHitCol points back here.
class BaseBullet : public FieldGameObject {
    ENGINE_COMPONENT(BaseBullet)

    using BulletColors = ::BulletColors;
    using BulletTypes = ::BulletTypes;

    // Driven in list order.
    std::vector<engine::Ref<BaseAbility>> AbilityList;
    // Set by an ability (the life-time limit) to have the shot removed this frame. Beside the list:
    // the per-frame update reads both.
    bool OtherDeathFlag = false;
    // Template slots: the rules use the shared masks of the layer settings.
    std::int32_t TargetLayerMask = 0;
    std::int32_t LimitLayer = 0;
    BulletColors _BulletColor = BulletColors::Red;
    engine::Ref<DOT_Bullet> _DOT;
    std::vector<engine::Ref<engine::GameObject>> ChangeColorObjList;
    BulletTypes _BulletType = BulletTypes::Normal;
    engine::Vector3 tmpChangePosition{};

    virtual void init();
    virtual void initAbility();
    virtual void resetAbility();
    virtual void reset();
    virtual void UpdateAbility();
    virtual void UpdateDeath();
    // A contact of the shot's collider: touching a limit layer (the field's edge) removes the shot silently.
    virtual void hitCol(engine::Collider2D& c);
    // The object's layer is one of the shared bullet target layers.
    virtual bool layerCheck(const engine::GameObject& obj) const;
    // The object's layer is one of the shared limit layers.
    virtual bool layerCheck_Area(const engine::GameObject& obj) const;
    // Shots do not react to each other; nothing calls this.
    virtual void hitBullet(BaseBullet&) {}
    // Called by the damage part when a hit removes the shot.
    virtual void abandonBullet();

    void Reflect(engine::FieldVisitor& v) override;

protected:
    void OnEnable() override;
    void Update() override;
};
