// Registers the comfort options' component types with the component registry, for prefabs that name them.
#pragma once

namespace engine {
class ComponentRegistry;
}

void RegisterComfortComponents(engine::ComponentRegistry& registry);
