// Small helpers used across the game: pointer listeners on UI elements, pooled-object identity strings and layer-mask tests.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/ui/EventTrigger.h"

namespace Ostra::Utility {

class OstraMaker2D {
public:
    static constexpr std::string_view PoolSerial = "_color_";

    // Appends a new entry of `eventType` to the trigger whose one listener calls `callback`.
    static void AddEventTriggerListener(engine::EventTrigger& trigger, engine::EventTriggerType eventType,
                                        std::function<void(engine::PointerEventData&)> callback);

    // "<InstId>_color_<poolCount>", with a minus sign kept on negative identities.
    static std::string CreateSerial_GameObject(std::int32_t InstId, std::int32_t poolCount);
    // The same into `out`, whose buffer is reused: a pooled object rewrites its serial on every use.
    // The buffer is made room for the longest serial at once, so no later use grows it.
    static void CreateSerial_GameObject(std::string& out, std::int32_t InstId, std::int32_t poolCount);
    // The most characters a 32-bit number takes: "-2147483648".
    static constexpr std::size_t LongestNumber = 11;
    // The length of the longest serial: "-2147483648_color_-2147483648".
    static constexpr std::size_t LongestSerial = LongestNumber + PoolSerial.size() + LongestNumber;

    // The serials of one object, written as CreateSerial_GameObject writes them. The "<InstId>_color_"
    // part is kept from one use to the next (an object keeps its identity), so that each use composes
    // only its count, and a serial as long as the one before is written over it in place.
    class SerialWriter {
    public:
        void Write(std::string& out, std::int32_t InstId, std::int32_t poolCount);

    private:
        char head_[LongestNumber + PoolSerial.size()] = {};
        std::size_t headSize_ = 0;
        std::int32_t headId_ = 0;
    };
    // True when bit (layer modulo 32) of the mask is set. Inline: both sides of every contact ask.
    static bool LayerInLayerMask(std::int32_t layer, std::uint32_t layerMask) {
        // The low five bits, as a 32-bit shift count takes them; for layers 0 and up this is layer % 32.
        return (layerMask & (1u << (static_cast<std::uint32_t>(layer) & 31u))) != 0;
    }
};

}  // namespace Ostra::Utility
