// Registers the effect shop's components with the loader.
#pragma once

namespace engine {
class ComponentRegistry;
}

void RegisterShopTypes(engine::ComponentRegistry& registry);
