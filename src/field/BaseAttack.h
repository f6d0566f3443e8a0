// Base of the stand-alone attack objects (one-shot attacks, timed bombs): init, wake and reset each time the pool hands one out.
#pragma once

#include "field/FieldGameObject.h"

class BaseAttack : public FieldGameObject {
    ENGINE_COMPONENT(BaseAttack)

    virtual void init() {}
    virtual void reset() {}

protected:
    void OnEnable() override;
};
