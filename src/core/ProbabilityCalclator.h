// Percent tests and weighted draws from the game's one random source, used by the level spawners.
#pragma once

#include <string>

#include "core/OrderedMap.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"

// Weighted tables are OrderedMap, so the draw walks the entries in the order the level added them.
class ProbabilityCalclator {
public:
    ProbabilityCalclator() = delete;

    // The integer draw behind a percent test: true when Random::Range(0, range) < threshold.
    struct PercentDraw {
        int range = 100;
        int threshold = 0;
        bool operator==(const PercentDraw&) const = default;
    };

    // The decimals written in `percent` (its shortest general text), at most kMaxPercentDecimals.
    static int PercentDecimals(float percent);
    // m = 10^decimals; range = m * 100; threshold = percent * m, truncated toward zero.
    static PercentDraw ToPercentDraw(float percent);

    static bool DetectFromPercent(int percent);
    // 12.5 draws from 0..999 against 125, so the written decimals are honoured exactly.
    static bool DetectFromPercent(float percent);

    // A key drawn with probability proportional to its weight; the weights become floats in the same order.
    template <class T>
    static T DetermineFromDict(const OrderedMap<T, int>& dict) {
        OrderedMap<T, float> weights;
        weights.reserve(dict.size());
        for (const auto& [key, weight] : dict) weights.Add(key, static_cast<float>(weight));
        return DetermineFromDict(weights);
    }

    // A zero first weight still wins when the float draw is exactly 0, and the last positive weight
    // absorbs rounding left over by the subtractions.
    template <class T>
    static T DetermineFromDict(const OrderedMap<T, float>& dict) {
        if (dict.empty()) {
            engine::Log::Error(kDrawFailed + std::string("（抽選対象が空です）"));
            return T{};
        }
        float sum = 0.0f;
        for (const auto& entry : dict) sum += entry.second;
        float r = engine::Random::Range(0.0f, sum);
        for (const auto& [key, weight] : dict) {
            r -= weight;
            if (r <= 0.0f) return key;
        }
        engine::Log::Error(kDrawFailed);
        return dict.begin()->first;
    }

    // 10^7 * 100 is the largest power-of-ten range an int draw can take; finer decimals change a
    // chance by less than a ten-millionth of a percent.
    static constexpr int kMaxPercentDecimals = 7;

private:
    static constexpr const char* kDrawFailed = "抽選ができませんでした";
};
