/*
 * Shows a caption that shrinks into place and counts down the remaining limit-break seconds. init
 * notes the laid-out scales and sets an enlarged, transparent starting look; Show depends on those
 * notes, since it tweens back to them. Update follows GameManager's clock and does nothing without
 * one.
 */
#include "effects/LimitBreakText.h"

#include <string>

#include "audio/SoundManager.h"
#include "game/GameManager.h"

void LimitBreakText::WriteCount() {
    const GameManager* found = GameManager::Find();
    if (!m_CountText || !found) return;
    const GameManager& shots = *found;
    // The cast drops the fraction: 10 - 3.4 leaves 6.6 and shows 6.
    m_CountText->text = std::to_string(static_cast<std::int32_t>(shots.limitBreakTime - shots.currentLimitBreakTime));
}

void LimitBreakText::init() {
    if (m_CountText) {
        m_RT = m_CountText->GetComponent<engine::RectTransform>();
        // Read before the scale is multiplied; a second init would take the enlarged scale for the
        // laid-out one.
        defaultRTSize = m_CountText->GetTransform().LocalScale();
        m_CountText->GetTransform().SetLocalScale(defaultRTSize * FromScale);
    }
    if (m_text) {
        tmpColor = m_text->color;
        tmpColor.a = 0;
        m_text->color = tmpColor;
    }
    m_RT2 = GetComponent<engine::RectTransform>();
    defaultRTSize2 = GetTransform().LocalScale();
    GetTransform().SetLocalScale(defaultRTSize2 * FromScale);
    WriteCount();
}

void LimitBreakText::Show() {
    // An earlier run still in progress would go on writing the same scales and alpha.
    sequence.Kill();
    if (m_text) m_text->color = tmpColor;
    if (m_CountText) m_CountText->GetTransform().SetLocalScale(defaultRTSize * FromScale);
    sequence = engine::TweenSequence::Create().Append(
        engine::Tween::Scale(GetTransform(), defaultRTSize2, 0.2f).SetEase(engine::Ease::InQuart));
    if (m_text) sequence.Join(engine::Tween::Alpha(*m_text, &engine::Text::color, 1.0f, 0.2f).SetEase(engine::Ease::Linear));
    if (m_CountText)
        sequence.Join(engine::Tween::Scale(m_CountText->GetTransform(), defaultRTSize, 0.2f).SetEase(engine::Ease::InQuart));
}

void LimitBreakText::Update() {
    const GameManager* found = GameManager::Find();
    if (!found) return;
    const GameManager& shots = *found;
    const auto whole = static_cast<std::int32_t>(shots.currentLimitBreakTime);
    // Elapsed seconds are compared, so going from 2.9 to 3.0 ticks once.
    if (SoundManager* sound = SoundManager::Find(); sound && shots.limitBreakFlag && beforeTime != whole)
        sound->PlaySound(SoundEnum::SE_CountDown);
    WriteCount();
    // Followed with the flag off as well, so switching it on within the same second makes no
    // sound.
    beforeTime = whole;
}

void LimitBreakText::Reflect(engine::FieldVisitor& v) {
    ENGINE_FIELD(v, m_text);
    ENGINE_FIELD(v, m_CountText);
    ENGINE_FIELD(v, FromScale);
}
