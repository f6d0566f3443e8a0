// Random picks and removals on ordered lists, used by the spawners and the clear effect.
#pragma once

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"

// A bad index or an empty list is a caller's fault: it is logged, the list is left as it was and
// a value-initialised T comes back, so a broken level file cannot stop the run.
class ListExtension {
public:
    ListExtension() = delete;

    // Every position swaps with a uniformly drawn one, visited positions and itself included.
    template <class T>
    static std::vector<T>& Shuffle(std::vector<T>& list) {
        const int count = static_cast<int>(list.size());
        for (int i = 0; i < count; ++i) {
            const int j = engine::Random::Range(0, count);
            std::swap(list[static_cast<std::size_t>(i)], list[static_cast<std::size_t>(j)]);
        }
        return list;
    }

    // Removes the first entry equal to entry `targetNo`, which is that entry unless an equal one stands before it.
    template <class T>
    static T GetAndRemove(std::vector<T>& list, int targetNo) {
        if (targetNo < 0 || targetNo >= static_cast<int>(list.size())) {
            engine::Log::Error("リストの範囲を超えています！(ListCount : " + std::to_string(list.size()) +
                               ", No : " + std::to_string(targetNo) + ")");
            return T{};
        }
        T item = list[static_cast<std::size_t>(targetNo)];
        RemoveFirst(list, item);
        return item;
    }

    template <class T>
    static T Dequeue(std::vector<T>& list) {
        return GetAndRemove(list, 0);
    }

    template <class T>
    static T Pop(std::vector<T>& list) {
        return GetAndRemove(list, static_cast<int>(list.size()) - 1);
    }

    template <class T>
    static T GetAtRandom(const std::vector<T>& list) {
        if (list.empty()) {
            engine::Log::Error("リストが空です！");
            return T{};
        }
        return list[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(list.size())))];
    }

    template <class T>
    static T GetAndRemoveAtRandom(std::vector<T>& list) {
        T item = GetAtRandom(list);
        RemoveFirst(list, item);
        return item;
    }

    template <class T>
    static void AddToNotDuplicate(std::vector<T>& list, const T& t) {
        if (std::find(list.begin(), list.end(), t) == list.end()) list.push_back(t);
    }

    // Keeps the first occurrence of each value, in the order they first appear.
    template <class T>
    static void RemoveDuplicate(std::vector<T>& list) {
        std::vector<T> unique;
        unique.reserve(list.size());
        for (const T& entry : list) AddToNotDuplicate(unique, entry);
        list = std::move(unique);
    }

private:
    template <class T>
    static void RemoveFirst(std::vector<T>& list, const T& item) {
        auto it = std::find(list.begin(), list.end(), item);
        if (it != list.end()) list.erase(it);
    }
};
