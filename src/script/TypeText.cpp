/*
 * Types a text by writing ever longer prefixes of a saved copy into the element. Show takes that
 * copy and empties the element before the coroutine starts, so SetText has to come before Show.
 * OnDisable puts the whole copy back when typing was cut short.
 */
#include "script/TypeText.h"

#include "audio/SoundManager.h"
#include "engine/core/World.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Utf8.h"

void TypeText::Awake() {
    if (!text) text = GetComponent<engine::Text>();
}

void TypeText::SetText(const std::string& tmpText) {
    if (text) text->text = tmpText;
}

void TypeText::Show() {
    if (!text) return;
    StopSequence(typing_);
    // A fade of an earlier showing must not leave the new one invisible.
    GetWorld().Service<engine::TweenManager>().KillTarget(text.Get(), false);
    text->color.a = 1.0f;
    defaultText = text->text;
    initFlag = false;
    text->text.clear();
    typed_ = false;
    typing_ = StartSequence(ShowSec());
}

bool TypeText::Typing() const { return GetWorld().Service<engine::SequenceRunner>().IsRunning(typing_); }

void TypeText::hide(float time) {
    if (text) engine::Tween::Alpha(*text, &engine::Text::color, 0.0f, time);
}

engine::Sequence TypeText::ShowSec() { return TypeChars(SoundEnum); }

engine::Sequence TypeText::TypeChars(::SoundEnum sound) {
    const std::string full = defaultText;
    for (std::size_t at = 0; at < full.size();) {
        // Moves on by a whole character: a three-byte one at 0 makes `at` 3, so the prefix never
        // ends inside it.
        at += engine::utf8::CharLength(full, at);
        if (text) text->text = full.substr(0, at);
        if (SoundManager* manager = SoundManager::Find()) manager->PlaySound(sound);
        co_await engine::WaitForSeconds{typeTime};
    }
    typed_ = true;
}

void TypeText::OnDisable() {
    // True before the first Show as well, so disabling an unused text does not overwrite it with
    // the empty defaultText.
    if (typed_) return;
    typed_ = true;
    if (text) text->text = defaultText;
}

void TypeText::Reflect(engine::FieldVisitor& v) {
    ENGINE_FIELD(v, text);
    ENGINE_FIELD(v, typeTime);
    ENGINE_FIELD(v, SoundEnum);
}
