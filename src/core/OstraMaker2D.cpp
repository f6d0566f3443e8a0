#include "core/OstraMaker2D.h"

#include <charconv>

namespace Ostra::Utility {

void OstraMaker2D::AddEventTriggerListener(engine::EventTrigger& trigger, engine::EventTriggerType eventType,
                                           std::function<void(engine::PointerEventData&)> callback) {
    trigger.AddListener(eventType, std::move(callback));
}

std::string OstraMaker2D::CreateSerial_GameObject(std::int32_t InstId, std::int32_t poolCount) {
    std::string serial;
    CreateSerial_GameObject(serial, InstId, poolCount);
    return serial;
}

void OstraMaker2D::CreateSerial_GameObject(std::string& out, std::int32_t InstId, std::int32_t poolCount) {
    char digits[12];
    out.clear();
    out.reserve(LongestSerial);
    out.append(digits, std::to_chars(digits, digits + sizeof digits, InstId).ptr);
    out += PoolSerial;
    out.append(digits, std::to_chars(digits, digits + sizeof digits, poolCount).ptr);
}

bool OstraMaker2D::LayerInLayerMask(std::int32_t layer, std::uint32_t layerMask) {
    // The low five bits, as a 32-bit shift count takes them; for layers 0 and up this is layer % 32.
    return (layerMask & (1u << (static_cast<std::uint32_t>(layer) & 31u))) != 0;
}

}  // namespace Ostra::Utility
