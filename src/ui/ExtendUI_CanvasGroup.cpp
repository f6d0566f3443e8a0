/*
 * Gives a panel its fades, slides, input lock and blinking, working on the canvas group and
 * rectangle that initCanvasGroup caches, so that has to run before the methods that use them.
 * Fades and slides run as tweens on the unscaled clock, while blinking chains scaled-clock
 * sequences through completion callbacks. Those callbacks hold a Ref to the panel and test it, so
 * the chain ends once the panel is gone.
 */
#include "ui/ExtendUI_CanvasGroup.h"

#include "engine/core/Journal.h"

void ExtendUI_CanvasGroup::initCanvasGroup() {
    m_canvasgroup = GetComponent<engine::CanvasGroup>();
    if (!m_canvasgroup) m_canvasgroup = &GetGameObject().AddComponent<engine::CanvasGroup>();
    m_RT = GetComponent<engine::RectTransform>();
    if (!m_RT) m_RT = &GetGameObject().AddComponent<engine::RectTransform>();
    defaultSizeDelta = m_RT->SizeDelta();
    currentSizeDelta = defaultSizeDelta;
    // Running this again while the panel is slid away would record the hidden position as the
    // shown one.
    defaultPosition = m_RT->AnchoredPosition();
    // Worked out once: shown at (0, 10) with an offset of (0, -200), the panel hides at (0, -190).
    // A later change of hidePositionDiff has no effect until the next initialisation.
    hidePositionFixed = defaultPosition + hidePositionDiff;
}

void ExtendUI_CanvasGroup::setCanvasAlpha(float alpha) { m_canvasgroup->alpha = alpha; }

// Leaves the clock to the caller: the fades add SetUpdate(true), the blink does not.
engine::Tween ExtendUI_CanvasGroup::FadeTo(float alpha, float duration) {
    return engine::Tween::To(*m_canvasgroup, &engine::CanvasGroup::alpha, alpha, duration);
}

void ExtendUI_CanvasGroup::fadeIn(float duration) { FadeTo(1.0f, duration).SetUpdate(true); }

void ExtendUI_CanvasGroup::fadeOut(float duration) { FadeTo(0.0f, duration).SetUpdate(true); }

void ExtendUI_CanvasGroup::lockUI() {
    m_canvasgroup->interactable = false;
    m_canvasgroup->blocksRaycasts = false;
}

void ExtendUI_CanvasGroup::unlockUI() {
    m_canvasgroup->interactable = true;
    m_canvasgroup->blocksRaycasts = true;
}

void ExtendUI_CanvasGroup::hideExtend() {
    lockUI();
    setCanvasAlpha(0.0f);
}

void ExtendUI_CanvasGroup::showExtend() {
    unlockUI();
    setCanvasAlpha(1.0f);
}

engine::Tween ExtendUI_CanvasGroup::SlideTo(engine::Vector2 target, float duration) {
    // Slides the anchored position, which the layout keeps the element at.
    engine::RectTransform* rt = m_RT.Get();
    return engine::Tween::To(*rt, std::function<engine::Vector2()>([rt] { return rt->AnchoredPosition(); }),
                             std::function<void(engine::Vector2)>([rt](engine::Vector2 p) { rt->SetAnchoredPosition(p); }),
                             target, duration)
        .SetEase(engine::Ease::OutCirc)
        .SetUpdate(true);
}

void ExtendUI_CanvasGroup::showPosition(float duration) {
    // Jumps to the hidden position first, so the slide covers the full distance even if an earlier
    // one stopped halfway.
    m_RT->SetAnchoredPosition(hidePositionFixed);
    SlideTo(defaultPosition, duration);
}

void ExtendUI_CanvasGroup::hidePosition(float duration) {
    m_RT->SetAnchoredPosition(defaultPosition);
    SlideTo(hidePositionFixed, duration);
}

// The panel stays locked from alpha 0 until the fade completes, so a click during the fade does
// not reach it.
void ExtendUI_CanvasGroup::fadeInExtend(float duration) {
    hideExtend();
    engine::Ref<ExtendUI_CanvasGroup> self = this;
    FadeTo(1.0f, duration).SetUpdate(true).OnComplete([self] {
        if (self) self->fadeInExtend_Complate();
    });
}

void ExtendUI_CanvasGroup::fadeInExtend_Complate() { unlockUI(); }

engine::TweenSequence ExtendUI_CanvasGroup::BlinkTo(float alpha, float interval) {
    return engine::TweenSequence::Create().Append(FadeTo(alpha, interval).SetEase(engine::Ease::InQuad));
}

void ExtendUI_CanvasGroup::blinkingCanvasGroup(float interval) {
    engine::Ref<ExtendUI_CanvasGroup> self = this;
    // Only the first step goes to 0.3; after it showComplate and hideComplate start each other.
    // With an interval of 0.5 the alpha reaches 0.3 at 0.5 s, 0.1 at 1 s and 0.5 at 1.5 s.
    showSequence = BlinkTo(0.3f, interval);
    showSequence.OnComplete([self, interval] {
        if (self) self->showComplate(interval);
    });
}

void ExtendUI_CanvasGroup::showComplate(float interval) {
    engine::Ref<ExtendUI_CanvasGroup> self = this;
    hideSequence = BlinkTo(0.1f, interval);
    hideSequence.OnComplete([self, interval] {
        if (self) self->hideComplate(interval);
    });
}

void ExtendUI_CanvasGroup::hideComplate(float interval) {
    engine::Ref<ExtendUI_CanvasGroup> self = this;
    showSequence = BlinkTo(0.5f, interval);
    showSequence.OnComplete([self, interval] {
        if (self) self->showComplate(interval);
    });
}

engine::Ref<engine::EventTrigger> ExtendUI_CanvasGroup::AddClick(
    engine::GameObject* button, std::function<void(ExtendUI_CanvasGroup&, engine::PointerEventData&)> handler) {
    if (!button) return nullptr;
    // A trigger already on the button is reused, so other listeners on it stay in place.
    engine::Ref<engine::EventTrigger> trigger = button->GetComponent<engine::EventTrigger>();
    if (!trigger) trigger = &button->AddComponent<engine::EventTrigger>();
    engine::Ref<ExtendUI_CanvasGroup> self = this;
    trigger->AddListener(engine::EventTriggerType::PointerClick, [self, handler](engine::PointerEventData& data) {
        if (self) handler(*self, data);
    });
    return trigger;
}

void ExtendUI_CanvasGroup::Reflect(engine::FieldVisitor& v) { ENGINE_FIELD(v, hidePositionDiff); }

void ExtendUI_CanvasGroup::OnEnable() { engine::Journal::Event("panel shown", {{"name", GetGameObject().Name()}}); }

void ExtendUI_CanvasGroup::OnDisable() { engine::Journal::Event("panel hidden", {{"name", GetGameObject().Name()}}); }
