// The long one-shot attack: the same behaviour and defaults as OneTimeAttack, a class of its own so templates can tell them apart.
#pragma once

#include "field/OneTimeAttack.h"

class OneTimeAttack_Long : public OneTimeAttack {
    ENGINE_COMPONENT(OneTimeAttack_Long)
};
