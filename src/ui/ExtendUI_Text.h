// Fading, blinking and scaling of one text element.
#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

class ExtendUI_Text : public engine::Component {
    ENGINE_COMPONENT(ExtendUI_Text)

    engine::Ref<engine::Text> m_text;
    // The text's colour at initialisation; showings restore its alpha from it.
    engine::Color m_textColor;
    engine::Ref<engine::RectTransform> m_RT;

    virtual void initText();
    // Scaled clock, default easing.
    virtual void fadeIn(float duration);
    virtual void fadeOut(float duration);
    // Linear, back and forth for ever, on the unscaled clock.
    virtual void blinking(float duration, float to_alpha);
    // `updateFlag` true runs the tween on the unscaled clock.
    virtual void changeScale(float duration, float from, float to, bool updateFlag, engine::Ease m_Ease);
    void setText(const std::string& content);

protected:
    engine::Tween FadeTextTo(float alpha, float duration);
};
