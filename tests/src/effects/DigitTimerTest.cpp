/*
 * Feeds times in seconds to the timer display and reads back the text of its digits, along with
 * whether the third minutes digit and the plus are visible. The timer's parts must be attached
 * before init, which hides the two extras; ShowTime then reveals them when a time needs them.
 */
#include <gtest/gtest.h>

#include <string>

#include "effects/TimerResult_Quick.h"
#include "engine/app/HeadlessDriver.h"
#include "engine/ui/RectTransform.h"

namespace {

struct DigitCase {
    float seconds;
    const char* digits;
    // The third minutes digit, empty while it is hidden.
    const char* thirdMinute;
    bool plus;
};

class DigitTimerTest : public ::testing::TestWithParam<DigitCase> {
protected:
    engine::HeadlessDriver driver;
};

TEST_P(DigitTimerTest, ShowsMinutesSecondsAndHundredthsInSixDigits) {
    const DigitCase c = GetParam();
    TimerResult_Quick& timer = engine::CreateUIObject("Timer").AddComponent<TimerResult_Quick>();
    // The order of adding is the order of reading, from tens of minutes to hundredths of a second.
    for (int i = 0; i < 6; ++i)
        timer.CountTextArray.push_back(&engine::CreateUIObject("Digit").AddComponent<engine::Text>());
    timer.CountM3 = &engine::CreateUIObject("M3").AddComponent<engine::Text>();
    timer.Plus = &engine::CreateUIObject("Plus");
    timer.init();
    EXPECT_FALSE(timer.CountM3->GetGameObject().ActiveSelf());
    EXPECT_FALSE(timer.Plus->ActiveSelf());

    timer.ShowTime(c.seconds);
    std::string shown;
    for (const auto& digit : timer.CountTextArray) shown += digit->text;
    EXPECT_EQ(shown, c.digits);
    EXPECT_EQ(timer.CountM3->GetGameObject().ActiveSelf(), *c.thirdMinute != '\0');
    if (*c.thirdMinute) {
        EXPECT_EQ(timer.CountM3->text, c.thirdMinute);
    }
    EXPECT_EQ(timer.Plus->ActiveSelf(), c.plus);

    // Shorter times later keep the extra digit and the plus: only init takes them away.
    timer.ShowTime(1.0f);
    EXPECT_EQ(timer.CountM3->GetGameObject().ActiveSelf(), *c.thirdMinute != '\0');
    EXPECT_EQ(timer.Plus->ActiveSelf(), c.plus);
    // The same timer is initialised a second time, to show that init also resets a display already
    // in use.
    timer.init();
    EXPECT_FALSE(timer.Plus->ActiveSelf());
}

// 83.456 seconds are 1 minute 23.45, with the thousandths cut off: 012345. 6000.5 seconds are 100
// minutes and a half second, so the hundreds digit shows 1 before 000050. 60000 seconds would be
// 1000 minutes, which do not fit, so every digit shows 9 and the plus appears. 5999.99 is 99
// minutes 59.99, the last time that needs no extra digit.
INSTANTIATE_TEST_SUITE_P(Times, DigitTimerTest,
                         ::testing::Values(DigitCase{83.456f, "012345", "", false},
                                           // 1 0 0 0 0 5 0 0: the last character has no digit of its own.
                                           DigitCase{6000.5f, "000050", "1", false},
                                           DigitCase{60000.0f, "999999", "9", true},
                                           DigitCase{5999.99f, "995999", "", false}));

}  // namespace
