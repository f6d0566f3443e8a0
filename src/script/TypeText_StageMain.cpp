/*
 * Chains typing, a wait and a fade; with the default times the object is switched off 2.5 seconds
 * after TypeChars returns.
 */
#include "script/TypeText_StageMain.h"

engine::Sequence TypeText_StageMain::ShowSec() {
    co_await TypeChars(::SoundEnum::SE_UI_TypeSE);
    co_await engine::WaitForSeconds{waitTime};
    hide(fadeOutTime);
    // hide only starts the fade, so its length is waited out here.
    co_await engine::WaitForSeconds{fadeOutTime};
    GetGameObject().SetActive(false);
}

void TypeText_StageMain::Reflect(engine::FieldVisitor& v) {
    TypeText::Reflect(v);
    ENGINE_FIELD(v, waitTime);
    ENGINE_FIELD(v, fadeOutTime);
}
