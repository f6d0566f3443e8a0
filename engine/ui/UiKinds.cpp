#include "engine/ui/UiKinds.h"

#include <array>
#include <cstdint>
#include <typeinfo>

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {

std::uint32_t Classify(const Component& c) {
    std::uint32_t kinds = 0;
    if (dynamic_cast<const RectTransform*>(&c)) kinds |= kUiRectTransform;
    if (dynamic_cast<const Graphic*>(&c)) kinds |= kUiGraphic;
    if (dynamic_cast<const Text*>(&c)) kinds |= kUiText;
    if (dynamic_cast<const Image*>(&c)) kinds |= kUiImage;
    if (dynamic_cast<const CanvasGroup*>(&c)) kinds |= kUiCanvasGroup;
    if (dynamic_cast<const RectMask2D*>(&c)) kinds |= kUiMask;
    if (dynamic_cast<const Canvas*>(&c)) kinds |= kUiCanvas;
    if (dynamic_cast<const LayoutGroup*>(&c)) kinds |= kUiLayoutGroup;
    if (dynamic_cast<const ContentSizeFitter*>(&c)) kinds |= kUiFitter;
    return kinds;
}

// Open addressing on the address of the type's type_info. A type seen under two addresses (type
// information repeated across libraries) simply takes two slots.
struct Slot {
    const std::type_info* type = nullptr;
    std::uint32_t kinds = 0;
};
constexpr std::size_t kSlots = 512;
std::array<Slot, kSlots> gSlots;

}  // namespace

std::uint32_t UiKindsOf(const Component& component) {
    const std::type_info* type = &typeid(component);
    // Fibonacci hashing of the address, whose low bits are all alignment.
    std::size_t i = static_cast<std::size_t>((reinterpret_cast<std::uintptr_t>(type) * 0x9E3779B97F4A7C15ull) >> 55);
    for (std::size_t probes = 0; probes < kSlots; ++probes, i = (i + 1) % kSlots) {
        Slot& slot = gSlots[i];
        if (slot.type == type) return slot.kinds;
        if (!slot.type) {
            slot = {type, Classify(component)};
            return slot.kinds;
        }
    }
    // More component types than slots: still right, only slower.
    return Classify(component);
}

}  // namespace engine
