/*
 * Closes the credits page by deactivating its object, from a tap or from the back key polled in
 * Update().
 */
#include "title/CreditGroup.h"

#include "title/TitleInput.h"

void CreditGroup::init() {
    initCanvasGroup();
    AddClick(ButtonObj ? ButtonObj.Get() : &GetGameObject(),
             [](ExtendUI_CanvasGroup& p, engine::PointerEventData& d) { static_cast<CreditGroup&>(p).click(&d); });
}

void CreditGroup::click(engine::PointerEventData*) {
    if (UIManager_Title::Locked()) return;
    // Once inactive, the page no longer holds back ConfigGroup::Update(), which can take the back
    // key again.
    GetGameObject().SetActive(false);
}

void CreditGroup::Update() {
    // Going through click() makes the key obey the same lock as a tap.
    if (title_input::TakeBackKey(*this)) click(nullptr);
}

void CreditGroup::Reflect(engine::FieldVisitor& v) {
    ExtendUI_CanvasGroup::Reflect(v);
    ENGINE_FIELD(v, ButtonObj);
}
