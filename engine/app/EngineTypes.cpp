/*
 * Registers the scene components first and then the render components in the caller's registry.
 */
#include "engine/assets/ComponentRegistry.h"
#include "engine/render/RenderTypes.h"

namespace engine {

void RegisterEngineComponents(ComponentRegistry& registry) {
    RegisterSceneComponents(registry);
    RegisterRenderComponents(registry);
}

}  // namespace engine
