// The limit-break caption with its countdown of the remaining seconds, ticking a sound on every second.
#pragma once

#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

class LimitBreakText : public engine::Component {
    ENGINE_COMPONENT(LimitBreakText)

    // The caption label and the countdown number.
    engine::Ref<engine::Text> m_text;
    engine::Ref<engine::Text> m_CountText;
    // The countdown number's transform and laid-out scale.
    engine::Ref<engine::RectTransform> m_RT;
    engine::Vector3 defaultRTSize{1, 1, 1};
    // The whole caption's transform and laid-out scale.
    engine::Ref<engine::RectTransform> m_RT2;
    engine::Vector3 defaultRTSize2{1, 1, 1};
    float FromScale = 15.0f;
    // The label colour with alpha 0.
    engine::Color tmpColor;
    engine::TweenSequence sequence;
    engine::TweenSequence sequence2;
    // Whole seconds of limit-break time at the last frame.
    std::int32_t beforeTime = 0;

    void init();
    // Over 0.2 game seconds: fades the label in and shrinks the caption and its number into place.
    void Show();

    void Reflect(engine::FieldVisitor& v) override;

protected:
    // The countdown text and the tick, while the caption is shown.
    void Update() override;

private:
    void WriteCount();
};
