/*
 * Runs the prompt's blink as an endless sequence that starts alpha tweens and waits between them.
 * init() must come first: until it has run, Show() and OnEnable() do nothing. After that, enabling
 * the object restarts the blink.
 */
#include "title/BlinkingText_TapToStart.h"

#include "engine/tween/Tween.h"

void BlinkingText_TapToStart::init() {
    m_text = GetComponent<engine::Text>();
    m_RT = GetComponent<engine::RectTransform>();
    const engine::Vector3 scale = GetGameObject().GetTransform().LocalScale();
    defaultRTSize = {scale.x, scale.y, scale.z};
    if (m_text) m_text->color.a = 0;
    initialised_ = true;
}

void BlinkingText_TapToStart::Show() {
    // An inactive object starts no loop here; OnEnable() calls Show() again once it is active.
    if (!initialised_ || !GetGameObject().ActiveInHierarchy()) return;
    // Without this a second loop would tween the same alpha out of step with the first.
    StopAllSequences();
    StartSequence(BlinkCol());
}

void BlinkingText_TapToStart::OnEnable() {
    if (initialised_) Show();
}

engine::Sequence BlinkingText_TapToStart::BlinkCol() {
    for (;;) {
        if (m_text) engine::Tween::Alpha(*m_text, &engine::Text::color, 1.0f, 0.5f).SetEase(engine::Ease::OutQuad);
        // The wait covers the 0.5 s fade and a 0.5 s hold; with the 0.3 s fade-out and its 0.2 s
        // hold, a blink takes 1.5 s.
        co_await engine::WaitForSeconds{1.0f};
        if (m_text) engine::Tween::Alpha(*m_text, &engine::Text::color, 0.1f, 0.3f).SetEase(engine::Ease::InQuad);
        co_await engine::WaitForSeconds{0.5f};
    }
}

void BlinkingText_TapToStart::Reflect(engine::FieldVisitor& v) {
    ENGINE_FIELD(v, tmpHideParam);
    ENGINE_FIELD(v, hideTime);
    ENGINE_FIELD(v, TextWidth_From);
    ENGINE_FIELD(v, TextWidth_To);
    ENGINE_FIELD(v, TitleUpPosition);
    ENGINE_FIELD(v, m_text);
    ENGINE_FIELD(v, m_RT);
}
