/*
 * The flag raised at stage start lets the first Update after it place the pair, then drops so that
 * later frames do nothing.
 */
#include "levels/BaseLevel_Fixed.h"

#include "core/ProbabilityCalclator.h"

void BaseLevel_Fixed::StageStart() {
    setSpeedLevel(25);
    StartUpdate = true;
}

void BaseLevel_Fixed::Update() {
    if (!StartUpdate) return;
    SetEnemy(ProbabilityCalclator::DetermineFromDict(MonoEnemyDict), EmitPositionKey::Left2);
    SetEnemy(ProbabilityCalclator::DetermineFromDict(MonoEnemyDict), EmitPositionKey::Left1);
    StartUpdate = false;
}
