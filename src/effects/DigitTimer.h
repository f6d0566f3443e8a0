// The digit display of a time: minutes, seconds and hundredths, one text per digit, with a third minutes digit and a plus sign for the longest times.
#pragma once

#include <string>
#include <vector>

#include "engine/ui/Text.h"
#include "ui/ExtendUI_CanvasGroup.h"

// The running Quick timer and the Quick result times share it.
class DigitTimer : public ExtendUI_CanvasGroup {
    ENGINE_COMPONENT(DigitTimer)

    // One character each: minutes (2), seconds (2), hundredths (2).
    std::vector<engine::Ref<engine::Text>> CountTextArray;
    int tmpInt = 0;
    // The digit string last shown.
    std::string tmpText;
    // The time last shown, capped at LimitTime.
    float tmpTime = 0;
    // Shown once the time passes LimitTime; stays until init.
    engine::Ref<engine::GameObject> Plus;
    // A third minutes digit in front, shown once the time passes 5999.99 s; stays until init.
    engine::Ref<engine::Text> CountM3;
    float LimitTime = 59999.99f;

    virtual ~DigitTimer() = default;

    // Every digit "0", the extra digit and the plus sign hidden.
    void init();
    // Shows `time` seconds.
    void ShowTime(float time);
    // The digit string of `time`.
    static std::string FormatTime(float time);

    void Reflect(engine::FieldVisitor& v) override;
};
