// Registers the component types of the game run (controller, shot manager, buttons, camera) and of sound and effects with the asset loader.
#pragma once

namespace engine {
class ComponentRegistry;
}

void RegisterGameSceneTypes(engine::ComponentRegistry& registry);
