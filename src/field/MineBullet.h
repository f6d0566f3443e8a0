// A mine shot: a bullet kind with a bomb template slot; in play it behaves exactly as a BaseBullet.
#pragma once

#include "field/BaseBullet.h"

class MineBullet : public BaseBullet {
    ENGINE_COMPONENT(MineBullet)

    // Template slot; no rule releases it.
    engine::Ref<engine::GameObject> BombObj;

    // Shots never react to each other, mines included.
    void hitBullet(BaseBullet&) override {}
    void abandonBullet() override { abandon(); }

    void Reflect(engine::FieldVisitor& v) override {
        BaseBullet::Reflect(v);
        ENGINE_FIELD(v, BombObj);
    }
};
