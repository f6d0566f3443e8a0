// The medal panel's reading of the player record: flags by index, where a slot the record lacks reads 0.
#pragma once

#include <cstdint>
#include <vector>

#include "core/MedalData.h"

struct PlayerData;

namespace medal_record {

// The live record, or null.
PlayerData* Record();
// The catalog's medals (empty without a catalog).
const std::vector<MedalData>& Medals();

inline bool Flag(const std::vector<std::int32_t>& flags, int index) {
    return index >= 0 && static_cast<std::size_t>(index) < flags.size() && flags[static_cast<std::size_t>(index)] != 0;
}

inline bool HasSlot(const std::vector<std::int32_t>& flags, int index) {
    return index >= 0 && static_cast<std::size_t>(index) < flags.size();
}

}  // namespace medal_record
