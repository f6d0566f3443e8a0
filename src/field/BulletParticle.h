// The trail variants of a shot: each is shown exactly when the player has switched its shot skin on.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/GameObject.h"

class BulletParticle : public engine::Component {
    ENGINE_COMPONENT(BulletParticle)

    // Variant i belongs to shot skin i + 1.
    std::vector<engine::Ref<engine::GameObject>> ParticleArray;

    // Shows variant i when OnSkinArray[i] is not 0 and hides it when it is; an empty list leaves
    // the variants as they are. The title's shot displays call this again when a skin is switched.
    void SetSkin(const std::vector<std::int32_t>& OnSkinArray);

    void Reflect(engine::FieldVisitor& v) override;

protected:
    // Applies the player record's skins each time the shot is taken from the pool.
    void OnEnable() override;
};
