// A random-wave level whose interlude is mirrored pairs at Left2 and Right2 half a second apart, then entry 1 at Center (9.5 s in all).
#pragma once

#include "levels/BaseLevel_FixedMix.h"

class Level3_Fixed : public BaseLevel_FixedMix {
    ENGINE_COMPONENT(Level3_Fixed)

protected:
    engine::Sequence FixedSec() override;
};
