/*
 * Turns type names from data files into component factories and asset records, and fills a
 * registry with the transform, physics and UI components. Lookups return null for an unknown name,
 * which leaves the wording of the error to the caller.
 */
#include "engine/assets/ComponentRegistry.h"

#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace engine {

// The map's std::less<> compares a string_view with the stored names directly, so no temporary
// string is built.
std::unique_ptr<Component> ComponentRegistry::CreateComponent(std::string_view type) const {
    auto it = components_.find(type);
    return it == components_.end() ? nullptr : it->second();
}

// The result points into the map. Adding other types does not move it, but registering the same
// name again overwrites the record it points to.
const ComponentRegistry::AssetType* ComponentRegistry::FindAsset(std::string_view type) const {
    auto it = assets_.find(type);
    return it == assets_.end() ? nullptr : &it->second;
}

namespace {
// Names come out sorted, because std::map iterates in key order.
template <class Map>
std::vector<std::string> Keys(const Map& map) {
    std::vector<std::string> names;
    for (const auto& [name, entry] : map) names.push_back(name);
    return names;
}
}  // namespace

std::vector<std::string> ComponentRegistry::ComponentNames() const { return Keys(components_); }
std::vector<std::string> ComponentRegistry::AssetNames() const { return Keys(assets_); }

// Register assigns by type name, so running this twice on one registry leaves the same set of
// entries.
void RegisterSceneComponents(ComponentRegistry& registry) {
    // Every object already has its transform; it is listed so files and tools know the name,
    // and the loader points a "Transform" entry among the components at the "transform" key.
    registry.Register<Transform>();

    registry.Register<BoxCollider2D>();
    registry.Register<CircleCollider2D>();

    registry.Register<RectTransform>();
    registry.Register<Canvas>();
    registry.Register<CanvasGroup>();
    registry.Register<Image>();
    registry.Register<Text>();
    registry.Register<RectMask2D>();
    registry.Register<Button>();
    registry.Register<EventTrigger>();
    registry.Register<InputField>();
    registry.Register<Slider>();
    registry.Register<ScrollRect>();
    registry.Register<GridLayoutGroup>();
    registry.Register<VerticalLayoutGroup>();
    registry.Register<ContentSizeFitter>();
}

}  // namespace engine
