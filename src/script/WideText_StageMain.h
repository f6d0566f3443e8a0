// The wide level banner: "Level N" in large letters that close up from wide spacing while fading in, stay, and fade out.
#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/sequence/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

class WideText_StageMain : public engine::Component {
    ENGINE_COMPONENT(WideText_StageMain)

    // The character spacing being animated.
    float tmpHideParam = 1.0f;
    float hideTime = 1.0f;
    engine::TweenSequence sequence;
    // The banner text; the one on this object when the data leaves it out.
    engine::Ref<engine::Text> m_text;
    // Character spacing at the start of a show, and at its end (the scene's spacing, taken at init).
    float TextWidth_From = 100.0f;
    float TextWidth_To = 10.0f;
    engine::Ref<engine::RectTransform> m_RT;
    engine::Vector3 defaultRTSize;
    // Added to the banner's position during each show, so a non-zero value moves it a step every time.
    engine::Vector2 TitleUpPosition;

    virtual ~WideText_StageMain() = default;

    // Called once by the game canvas.
    void init();
    void SetText(const std::string& tmpText) {
        if (m_text) m_text->text = tmpText;
    }
    // Shows "Level " and the shot manager's current level, whatever text was set before.
    void Show();
    void Show_Quick(const std::string& text);
    // Starts at the closed-up spacing, without the spacing animation.
    void ShowForce(const std::string& text);
    void fadeOut(float tmpTime);
    void upTitle(float) {}
    float CustomHideParam() const { return tmpHideParam; }
    void CustomHideParam(float value);

    void Reflect(engine::FieldVisitor& v) override;

protected:
    // Every wait and tween is on game time: the banner stands still while the game is paused.
    virtual engine::Sequence ShowSec();
    virtual engine::Sequence ShowSec_Force();

private:
    void StartShow(const std::string& text, float spacing, bool force);
    engine::Sequence Finish();
    engine::SequenceHandle showing_;
};
