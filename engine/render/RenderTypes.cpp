#include "engine/render/RenderTypes.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraShake.h"

namespace engine {

void RegisterRenderComponents(ComponentRegistry& registry) {
    registry.Register<Camera>();
    registry.Register<CameraShake>();
    registry.Register<CameraBlur>();
}

}  // namespace engine
