// Registers the render module's component types with the asset loader.
#pragma once

namespace engine {

class ComponentRegistry;

void RegisterRenderComponents(ComponentRegistry& registry);

}  // namespace engine
