// The start prompt's blink: up to full alpha and down to a glimmer, on the scaled clock, for as long as it is shown.
#pragma once

#include <array>

#include "engine/core/GameObject.h"
#include "engine/sequence/Sequence.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

class BlinkingText_TapToStart : public engine::Component {
    ENGINE_COMPONENT(BlinkingText_TapToStart)

    // Kept from the scene data; the blink reads none of them.
    float tmpHideParam = 1.0f;
    float hideTime = 1.0f;
    float TextWidth_From = 100.0f;
    float TextWidth_To = 10.0f;
    engine::Ref<engine::RectTransform> TitleUpPosition;

    engine::Ref<engine::Text> m_text;
    engine::Ref<engine::RectTransform> m_RT;
    std::array<float, 3> defaultRTSize{1, 1, 1};

    // Takes the text and its rectangle and hides the text.
    void init();
    // Starts the blink loop (again); a loop already running is replaced.
    void Show();

    void Reflect(engine::FieldVisitor& v) override;

protected:
    void OnEnable() override;

private:
    engine::Sequence BlinkCol();
    bool initialised_ = false;
};
