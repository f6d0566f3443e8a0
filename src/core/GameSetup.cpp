#include "core/GameSetup.h"

#include "engine/core/World.h"

bool GameSetup::Setup(engine::World&) {
    // Scenes come from the data directory once the scene loader exists; until then none is known.
    return true;
}
