// The white enemy: takes the colour of the first primary shot that reaches it; killed without shake or kill burst.
#pragma once

#include "field/BaseEnemy.h"

class EnemyWhite : public BaseEnemy {
    ENGINE_COMPONENT(EnemyWhite)

    void Kill() override { abandonEnemy(); }
};
