// A single-line text input: focused by a press, fed by typing, Backspace and Return, with a character limit.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class InputField : public Selectable, public PointerHandler {
    ENGINE_COMPONENT(InputField)

    // Shows the typed text (as typed: colour tags are not applied).
    Ref<Text> textComponent;
    // Shown while the text is empty.
    Ref<Graphic> placeholder;
    // Most characters (not bytes) the text may hold; 0 for no limit.
    std::int32_t characterLimit = 0;
    // After every change of the text, by typing or by SetText.
    UiEvent<const std::string&> onValueChanged;
    // When the player ends the edit: Return, Escape or a press elsewhere. A field that is deactivated
    // while focused just loses focus; nothing was confirmed.
    UiEvent<const std::string&> onEndEdit;

    const std::string& GetText() const { return text_; }
    // Line breaks and other control characters are dropped and the limit applied.
    void SetText(std::string_view text);
    bool IsFocused() const;
    void ActivateInputField();
    void DeactivateInputField();
    // In characters from the start; typing goes in there.
    int CaretPosition() const { return caret_; }
    void MoveCaret(int characters);

    // A frame of typing for the focused field: text, '\b' deletes before the caret, '\n' ends the edit.
    void ProcessEdit(std::string_view stream);

    bool Handles(EventTriggerType type) const override { return type == EventTriggerType::PointerDown; }
    void OnPointerEvent(EventTriggerType type, PointerEventData& data) override;
    void Reflect(FieldVisitor& v) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class EventSystem;
    void OnFocusChanged(bool focused);
    void Insert(std::string_view text);
    void UpdateLabel();

    std::string text_;
    int caret_ = 0;
};

}  // namespace engine
