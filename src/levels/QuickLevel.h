// The Quick mode's random-wave level: a BaseLevel of its own class for the Quick catalog, adding nothing.
#pragma once

#include "levels/BaseLevel.h"

class QuickLevel : public BaseLevel {
    ENGINE_COMPONENT(QuickLevel)
};
