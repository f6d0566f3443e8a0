#include "progress/MedalRecord.h"

#include "core/MedalDataCatalog.h"
#include "core/ScriptableManager.h"
#include "save/SaveManager.h"

namespace medal_record {

PlayerData* Record() { return SaveManager::HasInstance() ? SaveManager::Instance().TmpPlayerData.get() : nullptr; }

const std::vector<MedalData>& Medals() {
    static const std::vector<MedalData> none;
    if (!ScriptableManager::HasInstance() || !ScriptableManager::Instance()._MedalDataCatalog) return none;
    return ScriptableManager::Instance()._MedalDataCatalog->_MedalDataList;
}

}  // namespace medal_record
