// The collider side of a shot: hands every contact of the shot's collider object to its bullet, and keeps what the enemies it touches look up on its parent.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"

class BaseBullet;
class DamageOnTouch;

class BulletHitCol : public engine::Component {
    ENGINE_COMPONENT(BulletHitCol)

    // The shot this collider belongs to (named after the class, as the templates name it).
    engine::Ref<::BaseBullet> BaseBullet;

    void OnTriggerEnter2D(engine::Collider2D& c) override;
    void OnTriggerStay2D(engine::Collider2D& c) override;

    // What an enemy touching this collider asks of the object above it at every hit: its damage
    // part and whether it is a shot (GetComponent<DamageOnTouch> and GetComponent<BaseBullet>).
    struct Parts {
        DamageOnTouch* part = nullptr;
        bool shot = false;
    };
    // The answers for `above`, the object this collider's object hangs under: looked up again only
    // when that is another object or its components have changed since.
    Parts PartsOf(const engine::GameObject& above) {
        if (partsOf_.GetObject() != &above || partsVersion_ != above.ComponentsVersion()) [[unlikely]]
            LookUpParts(above);
        return parts_;
    }
    // The same for any collider object: through its shot collider when it has one (the first
    // component told of its contacts), looked up on the spot otherwise.
    static Parts PartsAbove(const engine::GameObject& colliderObject, const engine::GameObject& above) {
        const std::vector<engine::Component*>& handlers = colliderObject.ContactHandlers();
        if (!handlers.empty())
            if (auto* shotCol = engine::ComponentCast<BulletHitCol>(handlers.front())) return shotCol->PartsOf(above);
        return LookUp(above);
    }

    void Reflect(engine::FieldVisitor& v) override;

private:
    // Kept out of line, so the common case above stays a few instructions where an enemy is hit.
    [[gnu::noinline]] static Parts LookUp(const engine::GameObject& above);
    [[gnu::noinline]] void LookUpParts(const engine::GameObject& above);

    engine::RefBase partsOf_;
    std::uint64_t partsVersion_ = 0;
    Parts parts_;
};
