// A switch of the settings panel for one comfort option: its label says how the option stands, and a tap (while the title's UI is not locked) turns it over, in force at once and written to the settings file.
#pragma once

#include <string>

#include "comfort/ComfortSettings.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Text.h"

class ComfortSwitch : public engine::Component {
    ENGINE_COMPONENT(ComfortSwitch)

    ComfortSettings::Option option = ComfortSettings::Option::Glyphs;
    // The label reads "<caption>: ON" or "<caption>: OFF".
    std::string caption;
    engine::Ref<engine::Text> label;

    void Toggle();

    void Reflect(engine::FieldVisitor& v) override;

protected:
    void Start() override;
    void Update() override;

private:
    engine::Ref<engine::EventTrigger> trigger_;
    // The state the label shows: 1 on, 0 off, -1 not written yet.
    int shown_ = -1;
};
