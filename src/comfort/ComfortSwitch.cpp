/*
 * Adds a click trigger to its own object at start, flips its option on a tap and rewrites the
 * label whenever the shown state falls behind the settings.
 */
#include "comfort/ComfortSwitch.h"

#include "core/OstraMaker2D.h"
#include "ui/UIManager_Title.h"
#include "ui/UISounds.h"

void ComfortSwitch::Start() {
    trigger_ = &GetGameObject().AddComponent<engine::EventTrigger>();
    // The listener holds a Ref and tests it before use, rather than capturing a bare this.
    const engine::Ref<ComfortSwitch> self = this;
    Ostra::Utility::OstraMaker2D::AddEventTriggerListener(*trigger_, engine::EventTriggerType::PointerClick,
                                                          [self](engine::PointerEventData&) {
                                                              if (self && !UIManager_Title::Locked()) self->Toggle();
                                                          });
    // Writes the label now instead of leaving it until the first regular update.
    Update();
}

void ComfortSwitch::Toggle() {
    ui_sounds::Click();
    ComfortSettings& settings = ComfortSettings::Of(GetWorld());
    settings.Set(option, !settings.Get(option));
}

// Every frame: the option can change elsewhere too (the full-screen key).
void ComfortSwitch::Update() {
    const int on = ComfortSettings::Of(GetWorld()).Get(option) ? 1 : 0;
    // Starting at -1, shown_ matches neither state, so the first pass with a label writes it.
    if (!label || shown_ == on) return;
    shown_ = on;
    label->text = caption + (on ? ": ON" : ": OFF");
}

void ComfortSwitch::Reflect(engine::FieldVisitor& v) {
    ENGINE_FIELD(v, option);
    ENGINE_FIELD(v, caption);
    ENGINE_FIELD(v, label);
}
