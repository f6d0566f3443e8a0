/*
 * Wires a tap to a handler that writes one log line per button and then stays silent.
 */
#include "title/ComingSoonButton.h"

#include "engine/core/Log.h"
#include "ui/UIManager_Title.h"

void ComingSoonButton::init() {
    initCanvasGroup();
    // With no ButtonObj the component's own object takes the tap.
    AddClick(ButtonObj ? ButtonObj.Get() : &GetGameObject(),
             [](ExtendUI_CanvasGroup& p, engine::PointerEventData& d) { static_cast<ComingSoonButton&>(p).click(&d); });
}

void ComingSoonButton::click(engine::PointerEventData*) {
    // The lock is tested before logged_ is set, so a tap during a lock does not use up the
    // message.
    if (UIManager_Title::Locked() || logged_) return;
    logged_ = true;
    engine::Log::Info("title: the " + what + " is not part of the game yet");
}

void ComingSoonButton::Reflect(engine::FieldVisitor& v) {
    ExtendUI_CanvasGroup::Reflect(v);
    ENGINE_FIELD(v, what);
    ENGINE_FIELD(v, ButtonObj);
}
