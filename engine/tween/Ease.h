// Easing curves by name, as data files write them, and the loop types of tweens.
#pragma once

#include <cstdint>

#include "engine/core/Reflect.h"

namespace engine {

// Unset stands for the default: quadratic ease-out for a tween, linear for a sequence's timeline.
enum class Ease : std::int32_t {
    Unset,
    Linear,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InSine, OutSine, InOutSine,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
};

// The eased progress for a progress `t` from 0 to 1 (clamped; NaN counts as 0). Back and elastic curves leave
// the 0..1 range between the ends; every curve gives exactly 0 at 0 and 1 at 1.
float Evaluate(Ease ease, float t);

// Restart begins every loop at the start value again; Yoyo runs every other loop backwards.
enum class LoopType : std::int32_t { Restart, Yoyo };

template <>
struct EnumTraits<Ease> {
    static const EnumInfo& Info();
};

template <>
struct EnumTraits<LoopType> {
    static const EnumInfo& Info() {
        static constexpr EnumValue values[] = {{"Restart", 0}, {"Yoyo", 1}};
        static constexpr EnumInfo info{"LoopType", values};
        return info;
    }
};

}  // namespace engine
