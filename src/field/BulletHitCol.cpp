/*
 * Forwards both new and continuing contacts to the bullet, if one is set, and does the slow
 * component look-ups behind the cached parts.
 */
#include "field/BulletHitCol.h"

#include "field/BaseBullet.h"
#include "field/DamageOnTouch.h"

void BulletHitCol::OnTriggerEnter2D(engine::Collider2D& c) {
    if (BaseBullet) BaseBullet->hitCol(c);
}

void BulletHitCol::OnTriggerStay2D(engine::Collider2D& c) {
    if (BaseBullet) BaseBullet->hitCol(c);
}

BulletHitCol::Parts BulletHitCol::LookUp(const engine::GameObject& above) {
    return {above.GetComponent<DamageOnTouch>(), above.GetComponent<::BaseBullet>() != nullptr};
}

void BulletHitCol::LookUpParts(const engine::GameObject& above) {
    parts_ = LookUp(above);
    partsOf_ = engine::RefBase(&above);
    // Stored with the object so that PartsOf notices either a new parent or a changed component
    // set.
    partsVersion_ = above.ComponentsVersion();
}

void BulletHitCol::Reflect(engine::FieldVisitor& v) { ENGINE_FIELD(v, BaseBullet); }
