/*
 * Shows a title line that fades in and moves, usually while its letter spacing slides to the final
 * width, then fades it out and switches its object off. init has to run first, since it finds the
 * text, takes the target spacing from it and makes it invisible. Each way of showing goes through
 * StartShow, which cancels the earlier showing and picks one of two coroutines; both end in
 * Finish.
 */
#include "script/WideText_StageMain.h"

#include "engine/core/World.h"
#include "engine/tween/TweenManager.h"
#include "game/GameManager.h"

void WideText_StageMain::init() {
    if (!m_text) m_text = GetComponent<engine::Text>();
    m_RT = GetComponent<engine::RectTransform>();
    defaultRTSize = GetTransform().LocalScale();
    if (!m_text) return;
    // The spacing set on the element is the final width, so it is read before CustomHideParam
    // overwrites it.
    TextWidth_To = m_text->characterSpacing;
    CustomHideParam(TextWidth_From);
    m_text->color.a = 0;
}

void WideText_StageMain::CustomHideParam(float value) {
    tmpHideParam = value;
    if (m_text) m_text->characterSpacing = value;
}

void WideText_StageMain::StartShow(const std::string& text, float spacing, bool force) {
    if (!m_text) return;
    StopSequence(showing_);
    // Stopping the coroutine is not enough: the tweens it started run on their own, and the fade
    // from fadeOut is not part of `sequence`, hence the separate KillTarget.
    sequence.Kill();
    GetWorld().Service<engine::TweenManager>().KillTarget(m_text.Get(), false);
    CustomHideParam(spacing);
    m_text->text = text;
    showing_ = StartSequence(force ? ShowSec_Force() : ShowSec());
}

void WideText_StageMain::Show() {
    const GameManager* shots = GameManager::Find();
    const int level = shots ? shots->CurrentLevel : 1;
    StartShow("Level " + std::to_string(level), TextWidth_From, false);
}

void WideText_StageMain::Show_Quick(const std::string& text) { StartShow(text, TextWidth_From, false); }

// Starts at the final spacing, which is why ShowSec_Force has no spacing tween.
void WideText_StageMain::ShowForce(const std::string& text) { StartShow(text, TextWidth_To, true); }

void WideText_StageMain::fadeOut(float tmpTime) {
    if (m_text) engine::Tween::Alpha(*m_text, &engine::Text::color, 0.0f, tmpTime);
}

namespace {

engine::Tween MoveBy(engine::RectTransform& rt, engine::Vector2 offset, float duration) {
    engine::RectTransform* target = &rt;
    // The end point is fixed when the tween is built, relative to the current position: from (0,
    // 10) an offset of (0, 30) ends at (0, 40).
    return engine::Tween::To(rt, std::function<engine::Vector2()>([target] { return target->AnchoredPosition(); }),
                             std::function<void(engine::Vector2)>([target](engine::Vector2 p) { target->SetAnchoredPosition(p); }),
                             rt.AnchoredPosition() + offset, duration)
        .SetEase(engine::Ease::Linear);
}

}  // namespace

engine::Sequence WideText_StageMain::ShowSec() {
    engine::Ref<WideText_StageMain> self = this;
    sequence = engine::TweenSequence::Create()
                   .Append(engine::Tween::To(*this, std::function<float()>([self] { return self ? self->CustomHideParam() : 0.0f; }),
                                             std::function<void(float)>([self](float v) {
                                                 // The callbacks check `self` on each call, so they
                                                 // do nothing once the reference is empty.
                                                 if (self) self->CustomHideParam(v);
                                             }),
                                             TextWidth_To, 0.5f)
                               .SetEase(engine::Ease::Linear))
                   .Join(engine::Tween::Alpha(*m_text, &engine::Text::color, 1.0f, 2.0f).SetEase(engine::Ease::OutCirc));
    if (m_RT) sequence.Join(MoveBy(*m_RT, TitleUpPosition, 1.0f));
    co_await Finish();
}

engine::Sequence WideText_StageMain::ShowSec_Force() {
    sequence = engine::TweenSequence::Create().Append(
        engine::Tween::Alpha(*m_text, &engine::Text::color, 1.0f, 2.0f).SetEase(engine::Ease::OutCirc));
    if (m_RT) sequence.Join(MoveBy(*m_RT, TitleUpPosition, 1.0f));
    co_await Finish();
}

engine::Sequence WideText_StageMain::Finish() {
    // Counted from the start of the tweens, which are not awaited: the fade-in takes 2 of these 3
    // seconds, and the object goes off at about 4.
    co_await engine::WaitForSeconds{3.0f};
    fadeOut(1.0f);
    co_await engine::WaitForSeconds{1.0f};
    GetGameObject().SetActive(false);
}

void WideText_StageMain::Reflect(engine::FieldVisitor& v) {
    ENGINE_FIELD(v, m_text);
    ENGINE_FIELD(v, TextWidth_From);
    ENGINE_FIELD(v, TitleUpPosition);
}
