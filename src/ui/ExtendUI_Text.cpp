/*
 * Caches a text component and starts tweens on its colour and scale; initText has to run before
 * setText and the fades, which use m_text directly.
 */
#include "ui/ExtendUI_Text.h"

void ExtendUI_Text::initText() {
    m_text = GetComponent<engine::Text>();
    if (!m_text) m_text = &GetGameObject().AddComponent<engine::Text>();
    m_textColor = m_text->color;
    m_RT = GetComponent<engine::RectTransform>();
}

void ExtendUI_Text::setText(const std::string& content) { m_text->text = content; }

engine::Tween ExtendUI_Text::FadeTextTo(float alpha, float duration) {
    return engine::Tween::Alpha(*m_text, &engine::Text::color, alpha, duration);
}

void ExtendUI_Text::fadeIn(float duration) { FadeTextTo(1.0f, duration); }

void ExtendUI_Text::fadeOut(float duration) { FadeTextTo(0.0f, duration); }

void ExtendUI_Text::blinking(float duration, float to_alpha) {
    // One loop is one direction, so a duration of 1 gives a full cycle of 2 s.
    FadeTextTo(to_alpha, duration).SetEase(engine::Ease::Linear).SetLoops(-1, engine::LoopType::Yoyo).SetUpdate(true);
}

void ExtendUI_Text::changeScale(float duration, float from, float to, bool updateFlag, engine::Ease m_Ease) {
    // Set at once, so the tween starts at `from` whatever the current scale is.
    GetTransform().SetLocalScale({from, from, from});
    engine::Tween::Scale(GetTransform(), to, duration).SetEase(m_Ease).SetUpdate(updateFlag);
}
