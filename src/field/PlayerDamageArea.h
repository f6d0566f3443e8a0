// The player line at the bottom of the field: an enemy reaching it while the run is Active ends the run.
#pragma once

#include "engine/core/GameObject.h"

class PlayerDamageArea : public engine::Component {
    ENGINE_COMPONENT(PlayerDamageArea)

    // The line's two particle effects, stopped (deactivated) when the run ends here.
    engine::Ref<engine::GameObject> m_LineParticle;
    engine::Ref<engine::GameObject> m_LineUpParticle;

    // Marks the game over for the controller's next frame and shows the burst at the enemy's x on this line.
    void hitDamage(engine::Vector3 tmpPos);

    void Reflect(engine::FieldVisitor& v) override;
};
