// A map that passes through the record serialiser as two parallel lists, {"keys":[...],"values":[...]}; the save file uses it.
#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/OrderedMap.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"

// `target` is shared with whoever handed the map in, so BeforeSerialize sees their latest entries.
template <class TKey, class TValue>
class SerializableDictionary {
public:
    using Map = OrderedMap<TKey, TValue>;

    // Serialised form, position for position, in the map's insertion order.
    std::vector<TKey> keys;
    std::vector<TValue> values;
    // The live map; not serialised. Null until a map is given or Deserialize builds one.
    std::shared_ptr<Map> target;

    SerializableDictionary() = default;
    explicit SerializableDictionary(std::shared_ptr<Map> map) : target(std::move(map)) {}

    // Without a map there is nothing to store: both lists come out empty.
    void BeforeSerialize() {
        keys = {};
        values = {};
        if (!target) return;
        keys.reserve(target->size());
        values.reserve(target->size());
        for (const auto& [key, value] : *target) {
            keys.push_back(key);
            values.push_back(value);
        }
    }

    // Extra entries of the longer list are ignored. A repeated key means the stored data is
    // damaged: it is logged and the repeat is skipped, so the first value under the key wins.
    void Deserialize() {
        const std::size_t n = std::min(keys.size(), values.size());
        auto map = std::make_shared<Map>();
        map->reserve(n);
        for (std::size_t i = 0; i < n; ++i)
            if (!map->Add(keys[i], values[i]))
                engine::Log::Error("キーが重複しています！(No : " + std::to_string(i) + ")");
        target = std::move(map);
    }

    std::shared_ptr<Map> ToObject() const { return target; }

    void Reflect(engine::FieldVisitor& v) {
        ENGINE_FIELD(v, keys);
        ENGINE_FIELD(v, values);
    }
};
