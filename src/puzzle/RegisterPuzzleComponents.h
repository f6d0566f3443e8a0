// Registers the puzzle mode's component types for the data loader.
#pragma once

namespace engine {
class ComponentRegistry;
}

void RegisterPuzzleComponents(engine::ComponentRegistry& registry);
