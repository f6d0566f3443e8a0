/*
 * Ends the run when an enemy meets the player line: it sets a flag on the controller, queues the
 * burst on the line and hides the line's particles.
 */
#include "field/PlayerDamageArea.h"

#include "field/FieldContext.h"
#include "game/MainManager_Game.h"

void PlayerDamageArea::hitDamage(engine::Vector3 tmpPos) {
    MainManager_Game* controller = FieldContext::Controller();
    if (!controller || !controller->GameCheck()) return;
    controller->gameoverCatch = true;
    // x and z come from the enemy but y from this line, so the burst sits on the line however far
    // the enemy has moved past it.
    const engine::Vector3 point{tmpPos.x, GetTransform().Position().y, tmpPos.z};
    FieldContext::QueueEffect(EffectKeys::Hit_PlayerLine, point);
    FieldContext::QueueEffect(EffectKeys::Fusion_Purple, point);
    FieldContext::QueueEffect(EffectKeys::Fusion_Yellow, point);
    FieldContext::QueueEffect(EffectKeys::Fusion_LightBlue, point);
    FieldContext::EmitKillEffect("EnemyKill_RB", point);
    FieldContext::EmitKillEffect("EnemyKill_BG", point);
    if (m_LineParticle) m_LineParticle->SetActive(false);
    if (m_LineUpParticle) m_LineUpParticle->SetActive(false);
}

void PlayerDamageArea::Reflect(engine::FieldVisitor& v) {
    ENGINE_FIELD(v, m_LineParticle);
    ENGINE_FIELD(v, m_LineUpParticle);
}
