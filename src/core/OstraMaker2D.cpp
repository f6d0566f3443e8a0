#include "core/OstraMaker2D.h"

namespace Ostra::Utility {

void OstraMaker2D::AddEventTriggerListener(engine::EventTrigger& trigger, engine::EventTriggerType eventType,
                                           std::function<void(engine::PointerEventData&)> callback) {
    trigger.AddListener(eventType, std::move(callback));
}

std::string OstraMaker2D::CreateSerial_GameObject(std::int32_t InstId, std::int32_t poolCount) {
    return std::to_string(InstId) + PoolSerial + std::to_string(poolCount);
}

bool OstraMaker2D::LayerInLayerMask(std::int32_t layer, std::uint32_t layerMask) {
    // The low five bits, as a 32-bit shift count takes them; for layers 0 and up this is layer % 32.
    return (layerMask & (1u << (static_cast<std::uint32_t>(layer) & 31u))) != 0;
}

}  // namespace Ostra::Utility
