// A scripted first level: nine spawns of EnemyList entries 0 to 2 at fixed points, at speed level 10, for LifeTime seconds.
#pragma once

#include "levels/BaseStageEmitter.h"

// The script does not look at the level's completion; LifeSec ends the level after LifeTime
// whether or not the script has finished.
class Level1 : public BaseStageEmitter {
    ENGINE_COMPONENT(Level1)

    void StageStart() override;

protected:
    engine::Sequence EmitSec() override;
};
