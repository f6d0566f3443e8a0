// An enemy: health, colour set and abilities; decides what each contact of its collider means (damage, bounce, colour change, player line, warning line) and keeps the shot manager's enemy count.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "audio/SoundEnum.h"
#include "effects/EffectKeys.h"
#include "effects/HitFlash.h"
#include "engine/physics/Collider2D.h"
#include "field/BaseAbility.h"
#include "field/BulletColors.h"
#include "field/FieldGameObject.h"

class DamageOnTouch;

// An enemy template is one object tagged "Enemy" with a BaseEnemy (or a kind of it) and its
// abilities, and a child collider object whose EnemyHitCol points back here. Every enemy leaves
// through abandonEnemy or abandonEnemy_NoneKill, which count it down, so a level can end.
class BaseEnemy : public FieldGameObject {
    ENGINE_COMPONENT(BaseEnemy)

    using behaviorDelegate = std::function<void()>;

    // Health on every reuse.
    std::int32_t StartHealth = 1;
    // Template slot; no rule calls it.
    behaviorDelegate behaviorDlgt;
    std::int32_t Phase = 1;
    std::int32_t beforePhase = 0;
    std::int32_t LastPhase = 0;
    // Template slots: the rules use the shared enemy mask of the layer settings.
    std::int32_t TargetLayerMask = 0;
    SoundEnum HitSE = SoundEnum::None;
    std::vector<EffectKeys> EffectKey;
    // Camera shake level when killed.
    std::int32_t HitShakeLevel = 0;
    // One or two colours; the first is the main colour.
    std::vector<BulletColors> _Colors;
    // 1-based index of this template in the puzzle enemy list.
    std::int32_t EnemyId = 1;
    // Base name of the kill burst, such as "EnemyKill_R"; the particle manager adds the skin.
    std::string KillEffectTopName;
    // Appearance effect, queued on every reuse in Puzzle mode.
    EffectKeys EmitKey = EffectKeys::None;
    // The per-frame update reads these two and the flash's count alone: declared last, the three lie
    // within 40 bytes, most often in one cache line.
    // Dies in its next per-frame update once this is 0.
    std::int32_t CurrentHealth = 0;
    // Driven in list order.
    std::vector<engine::Ref<BaseAbility>> AbilityList;

    virtual void init();
    virtual void reset();
    virtual void UpdateAbility();
    virtual void initAbility();
    virtual void resetAbility();
    virtual void updatePhase(std::int32_t updateNum);
    // False once the health is 0.
    virtual bool UpdateHealth();
    // Shake, kill burst, count down, back to the pool.
    virtual void Kill();
    virtual void abandonEnemy();
    // Leaving without a kill (a change, a puzzle reset, the editor); counts down all the same.
    virtual void abandonEnemy_NoneKill();
    // The contact decision for a collider touching this enemy's collider.
    virtual void hitCol(engine::Collider2D& c);
    // The object's layer is one of the shared enemy target layers.
    virtual bool layerCheck(const engine::GameObject& obj) const;

    // Damage from a part that shares a colour with this enemy, once per entry of its hit list.
    void hitDamage(DamageOnTouch& c_DamageOnTouch, engine::Vector3 hitPosition);
    // A part that shares no colour bounces off, once per entry of its hit list.
    void hitNoneDamage(DamageOnTouch& c_DamageOnTouch, engine::Vector3 hitPosition);

    void Reflect(engine::FieldVisitor& v) override;

protected:
    void OnEnable() override;
    void Update() override;

private:
    static void countHit();

    // Right after AbilityList (see there).
    HitFlash hitFlash_;
};
