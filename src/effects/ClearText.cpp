/*
 * Animates a caption's alpha and scale through one stored tween sequence. init must come first,
 * because show starts from the colour and scale it saved.
 */
#include "effects/ClearText.h"

void ClearText::init() {
    if (!m_text) m_text = GetComponent<engine::Text>();
    m_RT = GetComponent<engine::RectTransform>();
    // Run this once per layout: a second init would read the enlarged scale as the laid-out one,
    // so 1 becomes 15 and then 225.
    defaultRTSize = GetTransform().LocalScale();
    GetTransform().SetLocalScale(defaultRTSize * FromScale);
    if (!m_text) return;
    tmpColor = m_text->color;
    tmpColor.a = 0;
    m_text->color = tmpColor;
}

void ClearText::show(float tmpTime) {
    if (!m_text) return;
    // Killing the running sequence keeps an unfinished hide from fighting over the alpha.
    sequence.Kill();
    m_text->color = tmpColor;
    GetTransform().SetLocalScale(defaultRTSize * FromScale);
    sequence = engine::TweenSequence::Create()
                   .Append(engine::Tween::Alpha(*m_text, &engine::Text::color, 1.0f, tmpTime).SetEase(engine::Ease::Linear))
                   .Join(engine::Tween::Scale(GetTransform(), defaultRTSize, tmpTime).SetEase(engine::Ease::InQuart))
                   .SetUpdate(true);
}

void ClearText::hide(float tmpTime) {
    if (!m_text) return;
    sequence.Kill();
    sequence = engine::TweenSequence::Create()
                   .Append(engine::Tween::Alpha(*m_text, &engine::Text::color, 0.0f, tmpTime).SetEase(engine::Ease::Linear))
                   .SetUpdate(true);
}

void ClearText::Reflect(engine::FieldVisitor& v) {
    ENGINE_FIELD(v, m_text);
    ENGINE_FIELD(v, FromScale);
}
