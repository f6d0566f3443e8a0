// Base of every panel, button group and canvas: real-time fades, lock and unlock, show and hide, slides and blinking.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

class ExtendUI_CanvasGroup : public engine::Component {
    ENGINE_COMPONENT(ExtendUI_CanvasGroup)

    engine::Ref<engine::CanvasGroup> m_canvasgroup;
    engine::Ref<engine::RectTransform> m_RT;
    engine::Vector2 defaultSizeDelta;
    engine::Vector2 currentSizeDelta;
    // The anchored position at initialisation: where the panel is shown.
    engine::Vector2 defaultPosition;
    // Offset of the hidden position from the shown one; scene data.
    engine::Vector2 hidePositionDiff;
    engine::Vector2 hidePositionFixed;
    engine::TweenSequence hideSequence;
    engine::TweenSequence showSequence;

    // Every panel's own init calls this first. A panel without a group or rectangle gets one.
    virtual void initCanvasGroup();
    virtual void setCanvasAlpha(float alpha);
    // Fades on the unscaled clock, so they run while the game is paused or slowed.
    virtual void fadeIn(float duration);
    virtual void fadeOut(float duration);
    virtual void lockUI();
    virtual void unlockUI();
    virtual void hideExtend();
    virtual void showExtend();
    virtual void showPosition(float duration);
    virtual void hidePosition(float duration);
    virtual void fadeInExtend(float duration);
    virtual void fadeInExtend_Complate();
    // The endless blink 0.3, 0.1, 0.5, 0.1, 0.5, ... on the scaled clock.
    void blinkingCanvasGroup(float interval);
    void showComplate(float interval);
    void hideComplate(float interval);

    void Reflect(engine::FieldVisitor& v) override;
    // The run journal's "panel shown" and "panel hidden" lines.
    void OnEnable() override;
    void OnDisable() override;

protected:
    // Registers `handler` for pointer clicks on `button`; the handler does not run once this panel is gone.
    engine::Ref<engine::EventTrigger> AddClick(engine::GameObject* button,
                                               std::function<void(ExtendUI_CanvasGroup&, engine::PointerEventData&)> handler);

private:
    engine::Tween FadeTo(float alpha, float duration);
    engine::Tween SlideTo(engine::Vector2 target, float duration);
    engine::TweenSequence BlinkTo(float alpha, float interval);
};
