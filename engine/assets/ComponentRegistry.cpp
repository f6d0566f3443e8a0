#include "engine/assets/ComponentRegistry.h"

#include "engine/core/Transform.h"

namespace engine {

std::unique_ptr<Component> ComponentRegistry::CreateComponent(std::string_view type) const {
    auto it = components_.find(type);
    return it == components_.end() ? nullptr : it->second();
}

const ComponentRegistry::AssetType* ComponentRegistry::FindAsset(std::string_view type) const {
    auto it = assets_.find(type);
    return it == assets_.end() ? nullptr : &it->second;
}

namespace {
template <class Map>
std::vector<std::string> Keys(const Map& map) {
    std::vector<std::string> names;
    for (const auto& [name, entry] : map) names.push_back(name);
    return names;
}
}  // namespace

std::vector<std::string> ComponentRegistry::ComponentNames() const { return Keys(components_); }
std::vector<std::string> ComponentRegistry::AssetNames() const { return Keys(assets_); }

void RegisterEngineComponents(ComponentRegistry& registry) {
    // Every object already has its transform; it is listed so files and tools know the name,
    // and the loader points a "Transform" entry among the components at the "transform" key.
    registry.Register<Transform>();
}

}  // namespace engine
