/*
 * Hands the puzzle component types to the registry it is given, one Register call for each type;
 * it keeps no state, and a further puzzle component needs its own line here to be registered.
 */
#include "puzzle/RegisterPuzzleComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "puzzle/EditNode.h"
#include "puzzle/PuzzleEditGroup.h"
#include "puzzle/PuzzleEditObject.h"
#include "puzzle/PuzzleEventObject.h"
#include "puzzle/PuzzleMarker.h"
#include "puzzle/PuzzleResultGroup.h"
#include "puzzle/RetryPuzzleButton.h"

void RegisterPuzzleComponents(engine::ComponentRegistry& registry) {
    registry.Register<PuzzleMarker>();
    registry.Register<PuzzleEventObject>();
    registry.Register<PuzzleResultGroup>();
    registry.Register<RetryPuzzleButton>();
    registry.Register<PuzzleEditObject>();
    registry.Register<PuzzleEditGroup>();
    registry.Register<EditNode>();
}
