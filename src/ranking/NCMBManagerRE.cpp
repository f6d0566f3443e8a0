/*
 * Registers the object each time it is enabled and, unless it is marked for destruction, resets
 * its flags once; initFlag keeps later enables from clearing them.
 */
#include "ranking/NCMBManagerRE.h"

#include "engine/platform/Reachability.h"
#include "ranking/BackendSettings.h"

void NCMBManagerRE::OnEnable() {
    Register();
    if (!DestroyFlag) init();
}

void NCMBManagerRE::init() {
    if (initFlag) return;
    AppStartGetDataFlag = false;
    DataEndFlag = false;
    initFlag = true;
}

bool NCMBManagerRE::CheckSettingNetwork() const {
    return engine::Reachability::Internet() != engine::NetworkReachability::NotReachable || Backend::IsLocal();
}
