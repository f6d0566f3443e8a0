/*
 * Writes the run's coin count into the label, when one is linked, and fades the group in from
 * alpha 0.
 */
#include "progress/GetCoinGroup.h"

#include <string>

void GetCoinGroup::init() {
    initCanvasGroup();
    setCanvasAlpha(0);
}

void GetCoinGroup::Show(int getCoinCount) {
    if (coin) coin->text = "+ " + std::to_string(getCoinCount);
    fadeIn(0.1f);
}

void GetCoinGroup::Reflect(engine::FieldVisitor& v) {
    ExtendUI_CanvasGroup::Reflect(v);
    ENGINE_FIELD(v, coin);
}
