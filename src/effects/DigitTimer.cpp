/*
 * Turns a time into a digit string and deals it out, one character per text. ShowTime picks
 * between the formatted time and a fixed string for times past LimitTime, then shifts the digits
 * by one when the extra minutes digit is in use. init must run before reuse, as only it hides the
 * extras again.
 */
#include "effects/DigitTimer.h"

#include "field/ZintraMaker.h"

namespace {

constexpr float kThreeMinuteDigits = 5999.99f;

}  // namespace

void DigitTimer::init() {
    initCanvasGroup();
    for (auto& digit : CountTextArray)
        if (digit) digit->text.assign(1, '0');
    tmpTime = 0;
    if (Plus) Plus->SetActive(false);
    if (CountM3) CountM3->GetGameObject().SetActive(false);
}

std::string DigitTimer::FormatTime(float time) { return ZintraMaker::FormatTime_Quick(time, false); }

void DigitTimer::ShowTime(float time) {
    const bool long_ = time > kThreeMinuteDigits;
    if (long_ && CountM3 && !CountM3->GetGameObject().ActiveSelf()) CountM3->GetGameObject().SetActive(true);
    tmpTime = time;
    std::string digits;
    if (time > LimitTime) {
        tmpTime = LimitTime;
        if (Plus && !Plus->ActiveSelf()) Plus->SetActive(true);
        digits = "9999999";
    } else {
        digits = FormatTime(time);
    }
    tmpText = digits;
    const std::size_t skip = long_ ? 1 : 0;
    if (long_ && CountM3 && !digits.empty()) CountM3->text = digits.substr(0, 1);
    for (std::size_t i = 0; i < CountTextArray.size(); ++i) {
        if (!CountTextArray[i]) continue;
        // With "9999999" and skip 1, CountM3 takes character 0 and the six texts take 1 to 6. A
        // text past the end of the string is blanked.
        const std::size_t at = i + skip;
        CountTextArray[i]->text = at < digits.size() ? digits.substr(at, 1) : "";
    }
}

void DigitTimer::Reflect(engine::FieldVisitor& v) {
    ExtendUI_CanvasGroup::Reflect(v);
    ENGINE_FIELD(v, CountTextArray);
    ENGINE_FIELD(v, Plus);
    ENGINE_FIELD(v, CountM3);
    ENGINE_FIELD(v, LimitTime);
}
