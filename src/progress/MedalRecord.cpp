/*
 * Looks up the player record and the medal catalog anew at each call; without a catalog, Medals
 * returns a static empty list, so its reference stays valid.
 */
#include "progress/MedalRecord.h"

#include "core/MedalDataCatalog.h"
#include "core/ScriptableManager.h"
#include "game/SceneServices.h"
#include "save/PlayerData.h"

namespace medal_record {

PlayerData* Record() { return SceneServices::Record(); }

const std::vector<MedalData>& Medals() {
    static const std::vector<MedalData> none;
    const MedalDataCatalog* catalog = ScriptableManager::CatalogOf(&ScriptableManager::_MedalDataCatalog);
    return catalog ? catalog->_MedalDataList : none;
}

}  // namespace medal_record
