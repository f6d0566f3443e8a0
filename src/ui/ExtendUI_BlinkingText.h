// A text that captures its look on its first enabling, for blinking from the scene data.
#pragma once

#include "ui/ExtendUI_Text.h"

class ExtendUI_BlinkingText : public ExtendUI_Text {
    ENGINE_COMPONENT(ExtendUI_BlinkingText)

    float blinkingDuration = 1.0f;
    float toAlpha = 0.4f;
    bool startFlag = false;

    void init() { initText(); }

    void Reflect(engine::FieldVisitor& v) override {
        ENGINE_FIELD(v, blinkingDuration);
        ENGINE_FIELD(v, toAlpha);
    }

protected:
    void OnEnable() override {
        if (startFlag) return;
        initText();
        startFlag = true;
    }
};
