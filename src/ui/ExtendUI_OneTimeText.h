// A text that zooms in, stays and fades out each time its object is activated.
#pragma once

#include "ui/ExtendUI_Text.h"

class ExtendUI_OneTimeText : public ExtendUI_Text {
    ENGINE_COMPONENT(ExtendUI_OneTimeText)

    float fromScale = 20.0f;
    float toScale = 1.0f;
    // Seconds of the zoom.
    float durationTime = 1.0f;
    bool setEnabledFlag = false;
    engine::Ease scaleEaseType = engine::Ease::OutQuad;
    float showTime = 1.0f;
    float fadeTime = 0.5f;

    // Captures the text and hides it; every later activation plays it once.
    void init();
    virtual void showText();
    // Stops the object's tweens without completing them and hides the object.
    virtual void endTween();

    void Reflect(engine::FieldVisitor& v) override;

protected:
    void OnEnable() override {
        if (setEnabledFlag) showText();
    }
};
