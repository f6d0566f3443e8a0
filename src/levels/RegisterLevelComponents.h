// Makes every level component type nameable by level prefab and scene files.
#pragma once

namespace engine {
class ComponentRegistry;
}

// Called once from the game's start-up, with the engine's own types.
void RegisterLevelComponents(engine::ComponentRegistry& registry);
