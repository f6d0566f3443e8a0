// Holds a reference to every catalog the game reads; one instance for the application.
#pragma once

#include "core/BulletDataCatalog.h"
#include "core/EnemyConfigData.h"
#include "core/EnemyObjCatalog.h"
#include "core/LayerSettingData.h"
#include "core/LevelCatalog.h"
#include "core/MedalDataCatalog.h"
#include "core/PersistentSingleton.h"
#include "core/PuzzleDataCatalog.h"
#include "core/ShopDataCatalog.h"

class ScriptableManager : public PersistentSingleton<ScriptableManager> {
    ENGINE_COMPONENT(ScriptableManager)

    engine::Ref<LayerSettingData> _LayerSettingData;
    engine::Ref<EnemyConfigData> _EnemyConfigData;
    engine::Ref<BulletDataCatalog> _BulletDataCatalog;
    engine::Ref<EnemyObjCatalog> _EnemyObjCatalog;
    engine::Ref<LevelCatalog> _LevelCatalog;
    engine::Ref<MedalDataCatalog> _MedalDataCatalog;
    bool initFlag = false;
    engine::Ref<LevelCatalog> _LevelCatalog_Quick;
    engine::Ref<ShopDataCatalog> _ShopDataCatalog_Effect;
    engine::Ref<PuzzleDataCatalog> _Catalog_Puzzle;

    // One catalog of the registered holder (`&ScriptableManager::_LevelCatalog`), or null without a
    // holder or without that catalog; never makes a holder.
    template <class T>
    static T* CatalogOf(engine::Ref<T> ScriptableManager::*catalog) {
        const ScriptableManager* holder = Find();
        return holder ? (holder->*catalog).Get() : nullptr;
    }

    // Registers as the instance; a copy that is being removed does not initialise.
    void init() {
        Register();
        if (!initFlag && !DestroyFlag) initFlag = true;
    }

    void Reflect(engine::FieldVisitor& v) override {
        ENGINE_FIELD(v, _LayerSettingData);
        ENGINE_FIELD(v, _EnemyConfigData);
        ENGINE_FIELD(v, _BulletDataCatalog);
        ENGINE_FIELD(v, _EnemyObjCatalog);
        ENGINE_FIELD(v, _LevelCatalog);
        ENGINE_FIELD(v, _MedalDataCatalog);
        ENGINE_FIELD(v, _LevelCatalog_Quick);
        ENGINE_FIELD(v, _ShopDataCatalog_Effect);
        ENGINE_FIELD(v, _Catalog_Puzzle);
    }

protected:
    // Registration happens in init, when the object is enabled.
    void Awake() override {}
    void OnEnable() override { init(); }
};
