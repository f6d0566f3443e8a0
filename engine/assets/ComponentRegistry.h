// The component and asset types that data files may name, each with its factory; one registry per world.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/World.h"

namespace engine {

// Registration is explicit (a function per module calls Register), never done from static
// initialisers, which static libraries drop.
class ComponentRegistry final : public WorldService {
public:
    using ComponentFactory = std::unique_ptr<Component> (*)();
    // Creates an asset and returns it with its Reflect bound to it.
    struct AssetType {
        std::unique_ptr<Object> (*create)();
        void (*reflect)(Object&, FieldVisitor&);
    };

    static ComponentRegistry& Of(World& world) { return world.Service<ComponentRegistry>(); }

    // A component type under the name ENGINE_COMPONENT gave it: registry.Register<BoxCollider2D>().
    template <class T>
    void Register() {
        static_assert(std::is_base_of_v<Component, T>);
        components_[T::kTypeName] = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
    }

    // A data asset type (any Object with `void Reflect(FieldVisitor&)`), under the name files use in "type".
    template <class T>
    void RegisterAsset(std::string name) {
        static_assert(std::is_base_of_v<Object, T>);
        assets_[std::move(name)] = {[] { return std::unique_ptr<Object>(std::make_unique<T>()); },
                                    [](Object& o, FieldVisitor& v) { static_cast<T&>(o).Reflect(v); }};
    }

    // A new component of a registered type, or null.
    std::unique_ptr<Component> CreateComponent(std::string_view type) const;
    bool HasComponent(std::string_view type) const { return components_.find(type) != components_.end(); }
    const AssetType* FindAsset(std::string_view type) const;
    std::vector<std::string> ComponentNames() const;
    std::vector<std::string> AssetNames() const;

private:
    std::map<std::string, ComponentFactory, std::less<>> components_;
    std::map<std::string, AssetType, std::less<>> assets_;
};

// Every engine type that data files may name (core, physics, UI, render and their assets); defined by
// engine/app, which sees every module. The game adds its types from its start-up.
void RegisterEngineComponents(ComponentRegistry& registry);
// The part of them that this module sees: core, physics and UI components.
void RegisterSceneComponents(ComponentRegistry& registry);

}  // namespace engine
