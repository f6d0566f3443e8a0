#include "field/BulletHitCol.h"

#include "field/BaseBullet.h"

void BulletHitCol::OnTriggerEnter2D(engine::Collider2D& c) {
    if (BaseBullet) BaseBullet->hitCol(c);
}

void BulletHitCol::OnTriggerStay2D(engine::Collider2D& c) {
    if (BaseBullet) BaseBullet->hitCol(c);
}

void BulletHitCol::Reflect(engine::FieldVisitor& v) { ENGINE_FIELD(v, BaseBullet); }
