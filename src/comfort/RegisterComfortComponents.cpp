/*
 * Adds the component types to the registry it is given and keeps nothing itself; GameSetup calls
 * it while filling a world's registry, before the scenes are registered.
 */
#include "comfort/RegisterComfortComponents.h"

#include "comfort/ButtonGlyph.h"
#include "comfort/ComfortObject.h"
#include "comfort/ComfortSwitch.h"
#include "comfort/FieldGlyphs.h"
#include "engine/assets/ComponentRegistry.h"
#include "game/LaneMarker.h"

void RegisterComfortComponents(engine::ComponentRegistry& registry) {
    registry.Register<ButtonGlyph>();
    registry.Register<ComfortKeys>();
    registry.Register<ComfortSwitch>();
    registry.Register<FieldGlyphs>();
    registry.Register<LaneMarker>();
}
