// Makes every field component type nameable by prefab files (shots, enemies, attacks, lines).
#pragma once

namespace engine {
class ComponentRegistry;
}

// Called once from the game's start-up, with the engine's own types.
void RegisterFieldComponents(engine::ComponentRegistry& registry);
