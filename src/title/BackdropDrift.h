// A title backdrop's slow drift: every child glides down the field and comes in again at the top.
#pragma once

#include "engine/core/GameObject.h"

class BackdropDrift : public engine::Component {
    ENGINE_COMPONENT(BackdropDrift)

    // World units per second of game time.
    float speed = 0.6f;
    // The band the children drift through, in the object's own units.
    float top = 3.0f;
    float bottom = -3.0f;

    void Reflect(engine::FieldVisitor& v) override {
        ENGINE_FIELD(v, speed);
        ENGINE_FIELD(v, top);
        ENGINE_FIELD(v, bottom);
    }

protected:
    void Update() override;
};
