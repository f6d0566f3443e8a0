// A marker component on enemy templates; it carries no data and no behaviour.
#pragma once

#include "engine/core/GameObject.h"

class EnemyArrow : public engine::Component {
    ENGINE_COMPONENT(EnemyArrow)
};
