// A Quick result time in digits: the run's play time or the stored best.
#pragma once

#include "effects/DigitTimer.h"

class TimerResult_Quick : public DigitTimer {
    ENGINE_COMPONENT(TimerResult_Quick)

    // The run's play time.
    void UpdateText();
    void SetText() { UpdateText(); }
    // The stored Quick best.
    void UpdateText_BS();
    void SetText_BS() { UpdateText_BS(); }
};
