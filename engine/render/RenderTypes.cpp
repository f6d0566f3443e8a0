/*
 * Registers components by their C++ type alone, while the Sprite asset also passes a string; a
 * component added to this module needs its own line here to be registered with the rest.
 */
#include "engine/render/RenderTypes.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraShake.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Sprite.h"

namespace engine {

void RegisterRenderComponents(ComponentRegistry& registry) {
    registry.Register<Camera>();
    registry.Register<CameraShake>();
    registry.Register<CameraBlur>();
    registry.Register<SpriteRenderer>();
    registry.Register<ParticleSystem>();
    registry.RegisterAsset<Sprite>("Sprite");
}

}  // namespace engine
