// Registers the render module's component and asset types with the asset loader.
#pragma once

namespace engine {

class ComponentRegistry;

// Cameras and their effects, world renderers, and the Sprite asset; part of RegisterEngineComponents.
void RegisterRenderComponents(ComponentRegistry& registry);

}  // namespace engine
