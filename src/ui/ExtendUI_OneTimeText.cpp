/*
 * Plays a text's one-shot appearance: once init has captured and hidden it, each enabling calls
 * showText, whose sequence ends in endTween, which hides the object ready for the next activation.
 */
#include "ui/ExtendUI_OneTimeText.h"

#include "engine/core/World.h"
#include "engine/tween/TweenManager.h"

void ExtendUI_OneTimeText::init() {
    initText();
    GetGameObject().SetActive(false);
    setEnabledFlag = true;
}

void ExtendUI_OneTimeText::showText() {
    GetTransform().SetLocalScale({fromScale, fromScale, fromScale});
    // The last run's fade left the alpha at 0, so without this a second showing would be
    // invisible.
    m_text->color = m_textColor;
    engine::Ref<ExtendUI_OneTimeText> self = this;
    // With the default fields this takes 1 s zoom + 1 s stay + 0.5 s fade = 2.5 s.
    engine::TweenSequence::Create()
        .Append(engine::Tween::Scale(GetTransform(), toScale, durationTime).SetEase(scaleEaseType))
        .AppendInterval(showTime)
        .Append(FadeTextTo(0.0f, fadeTime))
        .AppendCallback([self] {
            if (self) self->endTween();
        })
        .SetUpdate(true)
        .SetTarget(&GetGameObject());
}

void ExtendUI_OneTimeText::endTween() {
    auto& tweens = GetWorld().Service<engine::TweenManager>();
    tweens.KillTarget(&GetGameObject(), false);
    tweens.KillTarget(&GetTransform(), false);
    if (m_text) tweens.KillTarget(m_text.Get(), false);
    GetGameObject().SetActive(false);
}

void ExtendUI_OneTimeText::Reflect(engine::FieldVisitor& v) {
    ENGINE_FIELD(v, fromScale);
    ENGINE_FIELD(v, toScale);
    ENGINE_FIELD(v, durationTime);
    ENGINE_FIELD(v, scaleEaseType);
    ENGINE_FIELD(v, showTime);
    ENGINE_FIELD(v, fadeTime);
}
