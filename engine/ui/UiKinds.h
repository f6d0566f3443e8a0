// Finds the UI's own components on an object without a dynamic_cast per component: every component type is sorted into its UI kinds once.
#pragma once

#include <cstdint>

#include "engine/core/GameObject.h"

namespace engine {

class Canvas;
class CanvasGroup;
class ContentSizeFitter;
class Graphic;
class Image;
class LayoutGroup;
class RectMask2D;
class RectTransform;
class Text;

enum UiKind : std::uint32_t {
    kUiRectTransform = 1u << 0,
    kUiGraphic = 1u << 1,
    kUiText = 1u << 2,
    kUiCanvasGroup = 1u << 3,
    kUiMask = 1u << 4,
    kUiCanvas = 1u << 5,
    kUiLayoutGroup = 1u << 6,
    kUiFitter = 1u << 7,
    kUiImage = 1u << 8,
};

// The kinds a component is (a Text is a graphic and a text); 0 for every other component.
std::uint32_t UiKindsOf(const Component& component);

template <class T>
struct UiKindFor;
template <> struct UiKindFor<RectTransform> { static constexpr std::uint32_t value = kUiRectTransform; };
template <> struct UiKindFor<Graphic> { static constexpr std::uint32_t value = kUiGraphic; };
template <> struct UiKindFor<Text> { static constexpr std::uint32_t value = kUiText; };
template <> struct UiKindFor<Image> { static constexpr std::uint32_t value = kUiImage; };
template <> struct UiKindFor<CanvasGroup> { static constexpr std::uint32_t value = kUiCanvasGroup; };
template <> struct UiKindFor<RectMask2D> { static constexpr std::uint32_t value = kUiMask; };
template <> struct UiKindFor<Canvas> { static constexpr std::uint32_t value = kUiCanvas; };
template <> struct UiKindFor<LayoutGroup> { static constexpr std::uint32_t value = kUiLayoutGroup; };
template <> struct UiKindFor<ContentSizeFitter> { static constexpr std::uint32_t value = kUiFitter; };

// The object's first component of a UI type, as GetComponent finds it.
template <class T>
T* FindUiComponent(const GameObject& object) {
    for (const auto& c : object.Components())
        if ((UiKindsOf(*c) & UiKindFor<T>::value) && !c->IsDestroyPending()) return static_cast<T*>(c.get());
    return nullptr;
}

}  // namespace engine
