/*
 * Turns a progress into an eased progress: Evaluate settles both ends first and then picks a curve
 * by enum value. The curve helpers are pure functions without shared state, and they rely on
 * Evaluate to pass only values strictly between 0 and 1. The table at the end gives the
 * enumerators their text names, so a new curve needs a case in the switch as well as an entry
 * there.
 */
#include "engine/tween/Ease.h"

#include <cmath>

#include "engine/core/Math.h"

namespace engine {
namespace {

// Overshoot of the back curves: about 10 % past the end.
constexpr float kBack = 1.70158f;
// BackInOut halves the height of each half, so its constant is larger to keep the overshoot near
// 10 %: about 2.595 instead of 1.70158.
constexpr float kBackInOut = kBack * 1.525f;

float Power(float t, int n) {
    float r = 1;
    for (int i = 0; i < n; ++i) r *= t;
    return r;
}

// The polynomial curves t^n, mirrored for out and glued at one half for in-out.
float PowerIn(float t, int n) { return Power(t, n); }
// The in curve turned about the centre: for n = 2 and t = 0.25 this gives 1 - 0.75² = 0.4375,
// where PowerIn gives 0.0625.
float PowerOut(float t, int n) { return 1 - Power(1 - t, n); }
// Both halves give 0.5 at t = 0.5, so there is no jump. For n = 3 and t = 0.75 the result is 1 -
// 0.5³ / 2 = 0.9375.
float PowerInOut(float t, int n) {
    return t < 0.5f ? Power(2 * t, n) / 2 : 1 - Power(2 - 2 * t, n) / 2;
}

// Four parabolas of equal steepness. As n = d², the first reaches 1 at t = 1/d; the others dip to
// 0.75, 0.9375 and 0.984375 and touch 1 where they meet. For t = 0.5 the second arc gives about
// 0.0156 + 0.75 = 0.7656.
float BounceOut(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// A sine with a period of 0.3 whose swing doubles with each 0.1 of progress. The phase 10.75 puts
// a crest of height 1 exactly at t = 1.
float ElasticIn(float t) {
    return -std::exp2(10 * t - 10) * std::sin((10 * t - 10.75f) * (2 * kPi / 3));
}

float ElasticOut(float t) {
    return std::exp2(-10 * t) * std::sin((10 * t - 0.75f) * (2 * kPi / 3)) + 1;
}

// At t = 0.5 the sine is -1, which makes both branches 0.5, so changing the phase or period alone
// would tear the curve in the middle.
float ElasticInOut(float t) {
    const float s = std::sin((20 * t - 11.125f) * (2 * kPi / 4.5f));
    return t < 0.5f ? -std::exp2(20 * t - 10) * s / 2 : std::exp2(-20 * t + 10) * s / 2 + 1;
}

// Doubles with each 0.1 of progress; at t = 0 it would still be 2^-10, about 0.001.
float ExpoIn(float t) { return std::exp2(10 * t - 10); }
float ExpoOut(float t) { return 1 - std::exp2(-10 * t); }
float ExpoInOut(float t) {
    return t < 0.5f ? std::exp2(20 * t - 10) / 2 : (2 - std::exp2(-20 * t + 10)) / 2;
}

// A quarter circle: t = 0.6 gives 1 - 0.8 = 0.2. Beyond 1 the root would be of a negative number
// and give NaN.
float CircIn(float t) { return 1 - std::sqrt(1 - t * t); }
float CircOut(float t) { return std::sqrt(1 - (t - 1) * (t - 1)); }
float CircInOut(float t) {
    return t < 0.5f ? (1 - std::sqrt(1 - 4 * t * t)) / 2 : (std::sqrt(1 - (2 - 2 * t) * (2 - 2 * t)) + 1) / 2;
}

// Negative until t = kBack / (kBack + 1), about 0.63, with its lowest point near -0.1 at t = 0.42.
float BackIn(float t) { return (kBack + 1) * t * t * t - kBack * t * t; }
float BackOut(float t) {
    const float u = t - 1;
    return 1 + (kBack + 1) * u * u * u + kBack * u * u;
}
float BackInOut(float t) {
    if (t < 0.5f) return (2 * t) * (2 * t) * ((kBackInOut + 1) * 2 * t - kBackInOut) / 2;
    const float u = 2 * t - 2;
    return (u * u * ((kBackInOut + 1) * u + kBackInOut) + 2) / 2;
}

}  // namespace

float Evaluate(Ease ease, float t) {
    // The ends are exact, so a finished tween lands on its end value and the expo and elastic
    // curves (which only approach 0 and 1) have no jump at the ends.
    if (!(t > 0)) return 0;
    // NaN does not get this far: the negated comparison above is true for it, while a plain t <= 0
    // would let it through.
    if (t >= 1) return 1;
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InQuad: return PowerIn(t, 2);
        case Ease::Unset:
        case Ease::OutQuad: return PowerOut(t, 2);
        case Ease::InOutQuad: return PowerInOut(t, 2);
        case Ease::InCubic: return PowerIn(t, 3);
        case Ease::OutCubic: return PowerOut(t, 3);
        case Ease::InOutCubic: return PowerInOut(t, 3);
        case Ease::InQuart: return PowerIn(t, 4);
        case Ease::OutQuart: return PowerOut(t, 4);
        case Ease::InOutQuart: return PowerInOut(t, 4);
        case Ease::InQuint: return PowerIn(t, 5);
        case Ease::OutQuint: return PowerOut(t, 5);
        case Ease::InOutQuint: return PowerInOut(t, 5);
        case Ease::InSine: return 1 - std::cos(t * kPi / 2);
        case Ease::OutSine: return std::sin(t * kPi / 2);
        case Ease::InOutSine: return (1 - std::cos(kPi * t)) / 2;
        case Ease::InExpo: return ExpoIn(t);
        case Ease::OutExpo: return ExpoOut(t);
        case Ease::InOutExpo: return ExpoInOut(t);
        case Ease::InCirc: return CircIn(t);
        case Ease::OutCirc: return CircOut(t);
        case Ease::InOutCirc: return CircInOut(t);
        case Ease::InBack: return BackIn(t);
        case Ease::OutBack: return BackOut(t);
        case Ease::InOutBack: return BackInOut(t);
        case Ease::InElastic: return ElasticIn(t);
        case Ease::OutElastic: return ElasticOut(t);
        case Ease::InOutElastic: return ElasticInOut(t);
        // Bounce is defined once, as the out curve; the other two mirror it. InOutBounce at t =
        // 0.25 is (1 - BounceOut(0.5)) / 2, about 0.117.
        case Ease::InBounce: return 1 - BounceOut(1 - t);
        case Ease::OutBounce: return BounceOut(t);
        case Ease::InOutBounce: return t < 0.5f ? (1 - BounceOut(1 - 2 * t)) / 2 : (1 + BounceOut(2 * t - 1)) / 2;
    }
    // Reached only for a number that is no enumerator, which then acts as Linear.
    return t;
}

// The numbers are written by hand and must follow the order of the enumerators in Ease, which
// carry no explicit values.
const EnumInfo& EnumTraits<Ease>::Info() {
    static constexpr EnumValue values[] = {
        {"Unset", 0},         {"Linear", 1},        {"InQuad", 2},        {"OutQuad", 3},
        {"InOutQuad", 4},     {"InCubic", 5},       {"OutCubic", 6},      {"InOutCubic", 7},
        {"InQuart", 8},       {"OutQuart", 9},      {"InOutQuart", 10},   {"InQuint", 11},
        {"OutQuint", 12},     {"InOutQuint", 13},   {"InSine", 14},       {"OutSine", 15},
        {"InOutSine", 16},    {"InExpo", 17},       {"OutExpo", 18},      {"InOutExpo", 19},
        {"InCirc", 20},       {"OutCirc", 21},      {"InOutCirc", 22},    {"InBack", 23},
        {"OutBack", 24},      {"InOutBack", 25},    {"InElastic", 26},    {"OutElastic", 27},
        {"InOutElastic", 28}, {"InBounce", 29},     {"OutBounce", 30},    {"InOutBounce", 31},
    };
    static constexpr EnumInfo info{"Ease", values};
    return info;
}

}  // namespace engine
