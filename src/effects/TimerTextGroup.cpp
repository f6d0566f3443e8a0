/*
 * Passes the current play time to the digits, or 0 without a Takeover.
 */
#include "effects/TimerTextGroup.h"

#include "save/Takeover.h"

void TimerTextGroup::UpdateText() { ShowTime(Takeover::instance ? Takeover::instance->CurrentPlayTime : 0.0f); }
