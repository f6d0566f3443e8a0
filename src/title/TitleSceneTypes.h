// Registers the title scene's components with the loader.
#pragma once

namespace engine {
class ComponentRegistry;
}

void RegisterTitleSceneTypes(engine::ComponentRegistry& registry);
