/*
 * Hands the component registry the emitter, the level base classes and the levels built on them,
 * so that data files can name each one.
 */
#include "levels/RegisterLevelComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "levels/BaseLevel_Fixed.h"
#include "levels/EnemyEmitter.h"
#include "levels/Level1.h"
#include "levels/Level1_Fixed.h"
#include "levels/Level2.h"
#include "levels/Level2_Fixed.h"
#include "levels/Level3_Fixed.h"
#include "levels/QuickLevel.h"

// A new level type needs its own line here: even QuickLevel, which adds nothing to BaseLevel, has
// one.
void RegisterLevelComponents(engine::ComponentRegistry& registry) {
    registry.Register<BaseStageEmitter>();
    registry.Register<EnemyEmitter>();
    registry.Register<BaseLevel>();
    registry.Register<QuickLevel>();
    registry.Register<Level1>();
    registry.Register<Level2>();
    registry.Register<BaseLevel_FixedMix>();
    registry.Register<Level1_Fixed>();
    registry.Register<Level2_Fixed>();
    registry.Register<Level3_Fixed>();
    registry.Register<BaseLevel_Fixed>();
}
