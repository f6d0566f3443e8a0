/*
 * Decides colour matches and colour changes, tests positions against the play field, and turns
 * times and hit counts into text or whole numbers. Nothing here keeps state, so calls may come in
 * any order. The time texts share one path: WholePart cuts a float to an integer, Compose joins
 * the fields and AppendPadded pads them.
 */
#include "field/ZintraMaker.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <initializer_list>

namespace {

// The whole part of a float (toward zero), saturated so huge or non-finite times cannot overflow.
std::int32_t WholePart(float value) {
    // NaN passes through std::clamp unchanged, and converting it to an integer is undefined, so it
    // is caught first.
    if (std::isnan(value)) return 0;
    constexpr float kLimit = 2147483520.0f;  // the largest float below 2^31
    return static_cast<std::int32_t>(std::clamp(value, -kLimit, kLimit));
}

// A composite "{0:00}"-style field: at least `width` digits with leading zeros, the sign in front.
void AppendPadded(std::string& out, std::int32_t value, int width) {
    if (value < 0) out += '-';
    // Widening to long long before taking the absolute value keeps the lowest 32-bit integer from
    // overflowing; -5 at width 2 becomes "-05".
    std::string digits = std::to_string(std::llabs(static_cast<long long>(value)));
    if (static_cast<int>(digits.size()) < width) out.append(static_cast<std::size_t>(width) - digits.size(), '0');
    out += digits;
}

// Only the first field takes firstWidth, the others take 2: {75, 5, 9} at width 3 gives
// "075:05:09", or "0750509" without separators.
std::string Compose(std::initializer_list<std::int32_t> fields, int firstWidth, bool separators) {
    std::string out;
    bool first = true;
    for (std::int32_t field : fields) {
        if (!first && separators) out += ':';
        AppendPadded(out, field, first ? firstWidth : 2);
        first = false;
    }
    return out;
}

// Nearest integer, exact halves to the even neighbour, independent of the floating-point rounding mode.
float RoundHalfToEven(float value) {
    // 2.5 has lower 2, which is even, and stays 2; 3.5 has lower 3 and goes up to 4.
    float lower = std::floor(value);
    float diff = value - lower;
    if (diff > 0.5f) return lower + 1.0f;
    if (diff < 0.5f) return lower;
    return std::fmod(lower, 2.0f) == 0.0f ? lower : lower + 1.0f;
}

}  // namespace

bool ZintraMaker::GetDamageColor(std::span<const BulletColors> m_colors, std::span<const BulletColors> c_colors) {
    for (BulletColors m : m_colors)
        for (BulletColors c : c_colors)
            if (m == c) return true;
    return false;
}

ZintraMaker::ChangeResult ZintraMaker::GetChangeResult(BulletColors shot, BulletColors enemy) {
    using C = BulletColors;
    using K = ChangeResult::Kind;
    const auto create = [](C color) { return ChangeResult{K::Create, color, {}}; };
    const auto kill = [](std::string_view effect) { return ChangeResult{K::Kill, C::Red, effect}; };
    if (shot == enemy) return {};

    // The primary pairs are symmetric: Red on Blue and Blue on Red both give Purple. A White enemy
    // takes the shot's colour, and each primary shot kills one EX code instead of changing it.
    switch (shot) {
        case C::Red:
            switch (enemy) {
                case C::Blue: return create(C::Purple);
                case C::Green: return create(C::Yellow);
                case C::White: return create(C::Red);
                case C::EXR: return kill("EnemyKill_R");
                case C::EXB: return create(C::EXP);
                case C::EXG: return create(C::EXY);
                default: return {};
            }
        case C::Blue:
            switch (enemy) {
                case C::Red: return create(C::Purple);
                case C::Green: return create(C::LightBlue);
                case C::White: return create(C::Blue);
                case C::EXR: return create(C::EXP);
                case C::EXB: return kill("EnemyKill_B");
                case C::EXG: return create(C::EXL);
                default: return {};
            }
        case C::Green:
            switch (enemy) {
                case C::Red: return create(C::Yellow);
                case C::Blue: return create(C::LightBlue);
                case C::White: return create(C::Green);
                case C::EXR: return create(C::EXY);
                case C::EXB: return create(C::EXL);
                case C::EXG: return kill("EnemyKill_G");
                default: return {};
            }
        default: return {};
    }
}

bool ZintraMaker::hitCheck(engine::Vector3 pos) {
    return GameRange_Min.x <= pos.x && pos.x <= GameRange_Max.x && GameRange_Min.y <= pos.y &&
           pos.y <= GameRange_Max.y;
}

std::string ZintraMaker::FormatTime(float time) {
    if (time == 0.0f) return "00:00";
    const std::int32_t minutes = WholePart(time) / 60;
    // 125.7 s gives 2 minutes and leaves 5.7 s, cut to 5: "02:05".
    const std::int32_t seconds = WholePart(time - static_cast<float>(minutes * 60));
    return Compose({minutes, seconds}, 2, true);
}

std::string ZintraMaker::FormatTime_Quick(float time, bool textMode) {
    time = std::min(time, 59999.99f);
    const std::int32_t minutes = WholePart(time) / 60;
    const float rest = time - static_cast<float>(minutes * 60);
    const std::int32_t seconds = WholePart(rest);
    const float fraction = rest - static_cast<float>(seconds);
    // Past 99:59.99 the minutes need a third digit, and the last field switches to thousandths.
    if (time > 5999.99f) return Compose({minutes, seconds, WholePart(fraction * 1000.0f)}, 3, textMode);
    // 75.5 s leaves 15.5 s after one minute, and the half second becomes 50: "01:15:50", or
    // "011550" without separators.
    return Compose({minutes, seconds, WholePart(fraction * 100.0f)}, 2, textMode);
}

std::int32_t ZintraMaker::FormatTimeToInt(float time) {
    if (std::isnan(time)) return 0;
    // floor runs before the cast because truncation alone would turn -0.5 into 0 rather than -1.
    return WholePart(std::floor(std::min(time, 5999.0f)));
}

std::int32_t ZintraMaker::FormatRate(std::int32_t Shot, std::int32_t Hit) {
    if (Shot == 0 || Hit == 0) return 0;
    const float rate = static_cast<float>(Hit) / static_cast<float>(Shot) * 100.0f;
    // 5 hits from 8 shots are 62.5 percent and round to 62; 30 hits from 3 shots reach 1000 and
    // are cut to 999.
    return WholePart(std::min(RoundHalfToEven(rate), 999.0f));
}
