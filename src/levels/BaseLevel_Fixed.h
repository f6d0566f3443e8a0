// A level that places two weighted single-colour enemies (at Left2 and Left1) once, at speed level 25, and then does nothing more.
#pragma once

#include "levels/BaseLevel.h"

// It never calls EndEmit, so it never ends by itself; its random clock and draws are not used.
class BaseLevel_Fixed : public BaseLevel {
    ENGINE_COMPONENT(BaseLevel_Fixed)

    void StageStart() override;

protected:
    void Update() override;
};
