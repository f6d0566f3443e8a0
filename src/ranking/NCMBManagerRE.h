// The backend holder object that every scene controller creates from its template; keeps its
// flags for the whole run, and a second copy removes itself.
#pragma once

#include "core/PersistentSingleton.h"

class NCMBManagerRE : public PersistentSingleton<NCMBManagerRE> {
    ENGINE_COMPONENT(NCMBManagerRE)

    bool AppStartGetDataFlag = false;
    bool DataEndFlag = false;
    bool initFlag = false;

    void init();
    // True when the device reports any network reachability, or the backend is this machine.
    bool CheckSettingNetwork() const;

protected:
    // Registration waits for the object to be enabled.
    void Awake() override {}
    void OnEnable() override;
};
