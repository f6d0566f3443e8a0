#include "title/MainManager.h"

#include "engine/core/Log.h"
#include "save/Takeover.h"

void MainManager::initTakeover() {
    if (!engine::GameObject::Find("Takeover")) {
        if (!TakeoverObj) {
            engine::Log::Error("MainManager: TakeoverObj is not set");
            return;
        }
        engine::GameObject& copy = engine::Instantiate(*TakeoverObj);
        copy.SetName(TakeoverObj->Name());
    }
    engine::GameObject* go = engine::GameObject::Find("Takeover");
    m_Takeover = go ? go->GetComponent<Takeover>() : nullptr;
    if (m_Takeover) m_Takeover->init();
    else engine::Log::Error("MainManager: the \"Takeover\" object has no Takeover component");
}

void MainManager::Reflect(engine::FieldVisitor& v) {
    ENGINE_FIELD(v, SoundManagerObj);
    ENGINE_FIELD(v, ParticleManagerObj);
    ENGINE_FIELD(v, ScriptableManagerObj);
    ENGINE_FIELD(v, SaveManagerObj);
    ENGINE_FIELD(v, EventSystemObj);
    ENGINE_FIELD(v, NCMBManagerREObj);
    ENGINE_FIELD(v, AdsManagerObj);
    ENGINE_FIELD(v, TakeoverObj);
    ENGINE_FIELD(v, INST_Takeover);
    ENGINE_FIELD(v, m_Takeover);
    ENGINE_FIELD(v, appleId);
}
