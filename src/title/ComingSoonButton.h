// A title button whose panel is not part of the game yet: a tap says so once in the log and changes nothing.
#pragma once

#include <string>

#include "ui/ExtendUI_CanvasGroup.h"

class ComingSoonButton : public ExtendUI_CanvasGroup {
    ENGINE_COMPONENT(ComingSoonButton)

    // What the button opens, for the log line.
    std::string what;
    engine::Ref<engine::GameObject> ButtonObj;

    void init();
    void click(engine::PointerEventData* data);

    void Reflect(engine::FieldVisitor& v) override;

private:
    bool logged_ = false;
};
