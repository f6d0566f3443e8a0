/*
 * Hands the field's component types to the engine's registry, base classes as well as classes
 * built on them. The calls are the whole work: the function keeps no state of its own and has no
 * conditions.
 */
#include "field/RegisterFieldComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "field/AutoBomb.h"
#include "field/BaseEmitter.h"
#include "field/BaseEnemy.h"
#include "field/BaseLife.h"
#include "field/BaseLifeTime.h"
#include "field/BaseMove.h"
#include "field/BulletHitCol.h"
#include "field/BulletParticle.h"
#include "field/DOT_ExplodeBullet.h"
#include "field/EnemyArrow.h"
#include "field/EnemyBomb.h"
#include "field/EnemyHitCol.h"
#include "field/EnemyParent.h"
#include "field/EnemyWhite.h"
#include "field/MineBullet.h"
#include "field/OneTimeAttack_Long.h"
#include "field/PlayerDamageArea.h"
#include "field/PlayerUnlimitedLine.h"

void RegisterFieldComponents(engine::ComponentRegistry& registry) {
    registry.Register<FieldGameObject>();
    registry.Register<BaseAbility>();
    registry.Register<BaseMove>();
    registry.Register<BaseLife>();
    registry.Register<BaseLifeTime>();
    registry.Register<BaseEmitter>();
    registry.Register<BaseAttack>();
    // The declaration comes in through OneTimeAttack_Long.h, which includes its header.
    registry.Register<OneTimeAttack>();
    // Deriving from a registered class does not register the new one: this class adds no behaviour
    // to OneTimeAttack, yet needs a line of its own before a prefab can name it.
    registry.Register<OneTimeAttack_Long>();
    registry.Register<AutoBomb>();
    registry.Register<BaseBullet>();
    registry.Register<MineBullet>();
    registry.Register<DamageOnTouch>();
    registry.Register<DOT_Bullet>();
    registry.Register<DOT_ExplodeBullet>();
    registry.Register<BulletHitCol>();
    registry.Register<BulletParticle>();
    registry.Register<BaseEnemy>();
    registry.Register<EnemyWhite>();
    registry.Register<EnemyBomb>();
    registry.Register<EnemyParent>();
    registry.Register<EnemyHitCol>();
    registry.Register<PlayerDamageArea>();
    registry.Register<PlayerUnlimitedLine>();
    registry.Register<EnemyArrow>();
}
