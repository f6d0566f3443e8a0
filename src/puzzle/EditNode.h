// One button of the editor's palette: selects its enemy kind, or deselects it when it is already selected.
#pragma once

#include <cstdint>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/ExtendUI_CanvasGroup.h"

class EditNode : public ExtendUI_CanvasGroup {
    ENGINE_COMPONENT(EditNode)

    engine::Ref<engine::EventTrigger> buttonTrigger;
    engine::Color offColor{1, 1, 1, 1};
    // The chosen kind is framed in the accent colour.
    engine::Color onColor{0.333f, 0.902f, 1.0f, 1};
    // The kind this node selects, 1-based into the puzzle enemy list.
    std::int32_t Num = 1;
    engine::Ref<engine::Image> _Image;
    std::int32_t beforeNum = 0;
    // The kind's label ("RB", "EXG").
    engine::Ref<engine::Text> NameText;
    std::int32_t Text = 0;

    void init(int num);
    void on();
    void off();
    // Ignored while the game UI is locked.
    void click(engine::PointerEventData* data);

    void Reflect(engine::FieldVisitor& v) override;

protected:
    void Update() override;

private:
    void Tint();
};
