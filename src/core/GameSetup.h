// Start-up of the game on a fresh world: its data, component types and scenes.
#pragma once

namespace engine {
class World;
}

class GameSetup {
public:
    // Returns false when the game cannot start; the reason is in the developer log.
    static bool Setup(engine::World& world);
};
