// The large stage-clear caption: it shrinks into place while fading in.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

class ClearText : public engine::Component {
    ENGINE_COMPONENT(ClearText)

    engine::Ref<engine::Text> m_text;
    engine::Ref<engine::RectTransform> m_RT;
    // The caption's scale as laid out.
    engine::Vector3 defaultRTSize{1, 1, 1};
    // The caption starts this many times larger.
    float FromScale = 15.0f;
    // The caption's colour with alpha 0.
    engine::Color tmpColor;
    engine::TweenSequence sequence;

    // Stores the laid-out scale, enlarges the caption and makes it invisible.
    void init();
    // Over `tmpTime` real seconds: fades in while shrinking to its laid-out size.
    void show(float tmpTime);
    // Fades out over `tmpTime` real seconds.
    void hide(float tmpTime);

    void Reflect(engine::FieldVisitor& v) override;
};
