// The Quick mode's running timer: every frame it shows the run's play time.
#pragma once

#include "effects/DigitTimer.h"

class TimerTextGroup : public DigitTimer {
    ENGINE_COMPONENT(TimerTextGroup)

    void UpdateText();

protected:
    void Update() override { UpdateText(); }
};
