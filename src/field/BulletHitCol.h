// The collider side of a shot: hands every contact of the shot's collider object to its bullet.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"

class BaseBullet;

class BulletHitCol : public engine::Component {
    ENGINE_COMPONENT(BulletHitCol)

    // The shot this collider belongs to (named after the class, as the templates name it).
    engine::Ref<::BaseBullet> BaseBullet;

    void OnTriggerEnter2D(engine::Collider2D& c) override;
    void OnTriggerStay2D(engine::Collider2D& c) override;

    void Reflect(engine::FieldVisitor& v) override;
};
