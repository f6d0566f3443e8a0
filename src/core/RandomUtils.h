// A uniformly chosen element of an array, from the game's one random source.
#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"

class RandomUtils {
public:
    RandomUtils() = delete;

    // An empty array is logged and gives a value-initialised T instead of reading past the end.
    template <class T>
    static T Random(std::span<const T> values) {
        if (values.empty()) {
            engine::Log::Error("配列が空です！");
            return T{};
        }
        return values[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(values.size())))];
    }
    template <class T>
    static T Random(const std::vector<T>& values) {
        return Random(std::span<const T>(values));
    }
    template <class T, std::size_t N>
    static T Random(const T (&values)[N]) {
        return Random(std::span<const T>(values));
    }
};
