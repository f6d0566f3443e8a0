/*
 * Picks the time to show, from the current run or the save record, and uses 0 when its source is
 * missing.
 */
#include "effects/TimerResult_Quick.h"

#include "game/SceneServices.h"
#include "save/PlayerData.h"
#include "save/Takeover.h"

void TimerResult_Quick::UpdateText() { ShowTime(Takeover::instance ? Takeover::instance->CurrentPlayTime : 0.0f); }

void TimerResult_Quick::UpdateText_BS() {
    const PlayerData* record = SceneServices::Record();
    ShowTime(record ? record->BS_Time_Quick : 0.0f);
}
