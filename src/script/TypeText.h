// A text that types itself out one character at a time with a typing sound: the level title line, the tutorial's messages and the shot buttons' rebuilding notice.
#pragma once

#include <string>

#include "audio/SoundEnum.h"
#include "engine/core/GameObject.h"
#include "engine/sequence/Sequence.h"
#include "engine/ui/Text.h"

class TypeText : public engine::Component {
    ENGINE_COMPONENT(TypeText)

    // The element that shows the text; the one on this object when the data leaves it out.
    engine::Ref<engine::Text> text;
    // The text being typed, taken from `text` at each Show.
    std::string defaultText;
    bool initFlag = false;
    // Game seconds between two characters: the typing stands still while the game is paused.
    float typeTime = 0.1f;
    // Played for each character.
    ::SoundEnum SoundEnum = ::SoundEnum::SE_UI_TypeSE;

    virtual ~TypeText() = default;

    // Shown at once.
    void SetText(const std::string& tmpText);
    // Types the element's current text from the start; a typing still running stops.
    virtual void Show();
    // Fades the text out over `time` game seconds.
    void hide(float time);
    bool Typing() const;

    void Reflect(engine::FieldVisitor& v) override;

protected:
    void Awake() override;
    // Hidden in the middle of typing (a pause hides the title line), the text is left whole, so it reads
    // right when it is shown again.
    void OnDisable() override;
    virtual engine::Sequence ShowSec();
    // Appends the characters one by one (UTF-8 characters, never half of one), each with `sound`.
    engine::Sequence TypeChars(::SoundEnum sound);

    engine::SequenceHandle typing_;
    bool typed_ = true;
};
