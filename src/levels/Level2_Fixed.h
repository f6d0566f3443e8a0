// A random-wave level whose interlude is entry 0 at Left1 and Right1, then entry 1 at Left3 and Right3, 2 s apart (6.5 s in all).
#pragma once

#include "levels/BaseLevel_FixedMix.h"

class Level2_Fixed : public BaseLevel_FixedMix {
    ENGINE_COMPONENT(Level2_Fixed)

protected:
    engine::Sequence FixedSec() override;
};
