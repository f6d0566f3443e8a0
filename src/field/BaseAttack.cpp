/*
 * Enabling runs init unless initFlag is set, then wakeUp, then reset.
 */
#include "field/BaseAttack.h"

void BaseAttack::OnEnable() {
    if (!initFlag) init();
    wakeUp();
    reset();
}
