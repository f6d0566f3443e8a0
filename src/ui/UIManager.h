// An empty UI manager component; the scenes use UIManager_Title and UIManager_Game.
#pragma once

#include "engine/core/GameObject.h"

class UIManager : public engine::Component {
    ENGINE_COMPONENT(UIManager)
};
