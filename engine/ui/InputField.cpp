/*
 * Edits a UTF-8 string with a caret counted in characters. SetText, loaded text and typing pass
 * through Insert, which applies the control-character and length rules, and the label and
 * placeholder are refreshed before listeners are called. Focus is held by the world's EventSystem,
 * so activating and deactivating are requests to it, and OnFocusChanged handles the change.
 */
#include "engine/ui/InputField.h"

#include <algorithm>

#include "engine/ui/EventSystem.h"
#include "engine/ui/Utf8.h"

namespace engine {

void InputField::SetText(std::string_view text) {
    const std::string before = text_;
    text_.clear();
    caret_ = 0;
    Insert(text);
    UpdateLabel();
    if (text_ != before) onValueChanged.Invoke(text_);
}

// Puts the characters in at the caret and moves it past them. Those that break a rule are skipped
// one by one: with a limit of 3, text "ab" and the caret at 1, adding "xyz" gives "axb" and caret
// 2.
void InputField::Insert(std::string_view text) {
    int count = utf8::CharCount(text_);
    std::size_t at = utf8::ByteOffset(text_, caret_);
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t n = utf8::CharLength(text, i);
        const auto first = static_cast<unsigned char>(text[i]);
        const bool control = n == 1 && (first < 0x20 || first == 0x7f);
        if (!control && (characterLimit <= 0 || count < characterLimit)) {
            text_.insert(at, text.substr(i, n));
            at += n;
            ++count;
            ++caret_;
        }
        i += n;
    }
}

bool InputField::IsFocused() const { return GetWorld().Service<EventSystem>().FocusedField() == this; }

void InputField::ActivateInputField() {
    if (IsInteractable()) GetWorld().Service<EventSystem>().SetFocus(this);
}

void InputField::DeactivateInputField() {
    if (IsFocused()) GetWorld().Service<EventSystem>().SetFocus(nullptr);
}

void InputField::MoveCaret(int characters) { caret_ = std::clamp(caret_ + characters, 0, utf8::CharCount(text_)); }

// Plain text is gathered into runs that are inserted at an edit key or at the end. From an empty
// field without a limit, "ab\bc\nd" gives "ac": the Backspace removes b, and what follows the line
// break is dropped. The value event comes once for the whole stream, before the focus is given up.
void InputField::ProcessEdit(std::string_view stream) {
    if (stream.empty() || !IsInteractable()) return;
    bool changed = false, finished = false;
    std::size_t start = 0;
    auto flush = [&](std::size_t end) {
        if (end <= start) return;
        const std::size_t before = text_.size();
        Insert(stream.substr(start, end - start));
        changed = changed || text_.size() != before;
    };
    for (std::size_t i = 0; i < stream.size() && !finished; ++i) {
        if (stream[i] != '\b' && stream[i] != '\n' && stream[i] != '\r') continue;
        flush(i);
        start = i + 1;
        if (stream[i] != '\b') {
            finished = true;
        } else if (caret_ > 0) {
            // Erases a whole character, which can be several bytes long.
            const std::size_t from = utf8::ByteOffset(text_, caret_ - 1), to = utf8::ByteOffset(text_, caret_);
            text_.erase(from, to - from);
            --caret_;
            changed = true;
        }
    }
    if (!finished) flush(stream.size());
    UpdateLabel();
    if (changed) onValueChanged.Invoke(text_);
    if (finished) DeactivateInputField();
}

void InputField::OnPointerEvent(EventTriggerType type, PointerEventData&) {
    if (type == EventTriggerType::PointerDown) ActivateInputField();
}

void InputField::OnFocusChanged(bool focused) {
    caret_ = utf8::CharCount(text_);
    UpdateLabel();
    if (!focused) onEndEdit.Invoke(text_);
}

void InputField::OnEnable() {
    // Data files set the text directly; bring it within the field's rules.
    const std::string loaded = text_;
    // The copy is needed because Insert reads its argument while it builds text_ anew.
    text_.clear();
    caret_ = 0;
    Insert(loaded);
    UpdateLabel();
}

void InputField::OnDisable() {
    if (IsFocused()) GetWorld().Service<EventSystem>().DropFocus();
}

void InputField::UpdateLabel() {
    if (Text* label = textComponent.Get()) {
        label->text = text_;
        label->richText = false;
    }
    if (Graphic* hint = placeholder.Get(); hint && hint->Enabled() != text_.empty()) hint->SetEnabled(text_.empty());
}

void InputField::Reflect(FieldVisitor& v) {
    Selectable::Reflect(v);
    ENGINE_FIELD(v, textComponent);
    ENGINE_FIELD(v, placeholder);
    ENGINE_FIELD(v, characterLimit);
    Visit(v, "text", text_);
}

}  // namespace engine
