// Base of both scene controllers: the manager templates, the carry-over object and the coin operations.
#pragma once

#include <string>

#include "engine/core/GameObject.h"

class Takeover;

class MainManager : public engine::Component {
    ENGINE_COMPONENT(MainManager)

    // Templates of the managers a scene controller creates at its start.
    engine::Ref<engine::GameObject> SoundManagerObj;
    engine::Ref<engine::GameObject> ParticleManagerObj;
    engine::Ref<engine::GameObject> ScriptableManagerObj;
    engine::Ref<engine::GameObject> SaveManagerObj;
    engine::Ref<engine::GameObject> EventSystemObj;
    engine::Ref<engine::GameObject> NCMBManagerREObj;
    engine::Ref<engine::GameObject> AdsManagerObj;
    engine::Ref<engine::GameObject> TakeoverObj;
    engine::Ref<engine::GameObject> INST_Takeover;
    engine::Ref<Takeover> m_Takeover;
    std::string appleId;

    // Finds the surviving "Takeover" object, or makes it from TakeoverObj under the template's own name.
    void initTakeover();

    // The player's coins against a price (false while no record is loaded).
    bool CoinCheck(int targetPrice) const;
    // Adds to the player's coins, at most up to the record's cap (PlayerData::kMaxCoin); does not save.
    void AddCoin(int targetPrice);
    // Pays for effect skin Num (never below 0 coins), owns and equips it, and saves the record. A skin
    // number outside the record's list changes nothing.
    void BuyEffect(int targetPrice, int Num);

    // Opens this application's page in the platform's store; false when it could not be handed over.
    bool ReviewRequest();

    void Reflect(engine::FieldVisitor& v) override;
};
