// A random-wave level whose interlude is four enemies at Center, alternating entries 0 and 1, 2.5 s apart (10.5 s in all).
#pragma once

#include "levels/BaseLevel_FixedMix.h"

class Level1_Fixed : public BaseLevel_FixedMix {
    ENGINE_COMPONENT(Level1_Fixed)

protected:
    engine::Sequence FixedSec() override;
};
