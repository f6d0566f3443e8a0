/*
 * Keeps what the scene controllers share: the object that carries state between scenes, and the
 * coin operations on the player record. The record is fetched anew in each operation, and without
 * one they change nothing. CoinCheck() is the question to ask before BuyEffect(), which does not
 * refuse a price that is too high.
 */
#include "title/MainManager.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "engine/core/Journal.h"
#include "engine/core/Log.h"
#include "game/SceneServices.h"
#include "save/PlayerData.h"
#include "save/SaveManager.h"
#include "save/Takeover.h"
#include "share/StoreReview.h"

namespace {

PlayerData* Record() {
    return SceneServices::Record();
}

}  // namespace

void MainManager::initTakeover() {
    if (!engine::GameObject::Find("Takeover")) {
        if (!TakeoverObj) {
            engine::Log::Error("MainManager: TakeoverObj is not set");
            return;
        }
        engine::GameObject& copy = engine::Instantiate(*TakeoverObj);
        // The lookup below goes by name, so the template itself must be called "Takeover"; under
        // another name the copy is not found and the error is logged.
        copy.SetName(TakeoverObj->Name());
    }
    engine::GameObject* go = engine::GameObject::Find("Takeover");
    m_Takeover = go ? go->GetComponent<Takeover>() : nullptr;
    if (m_Takeover) m_Takeover->init();
    else engine::Log::Error("MainManager: the \"Takeover\" object has no Takeover component");
}

bool MainManager::CoinCheck(int targetPrice) const {
    const PlayerData* record = Record();
    return record && record->Coin >= targetPrice;
}

void MainManager::AddCoin(int targetPrice) {
    PlayerData* record = Record();
    if (!record) return;
    // The sum is made in 64 bits and capped before it is narrowed, so a large payment near the
    // 32-bit limit cannot wrap to a negative balance.
    record->Coin = static_cast<std::int32_t>(
        std::min<std::int64_t>(static_cast<std::int64_t>(record->Coin) + targetPrice, PlayerData::kMaxCoin));
    // "coins" is the amount asked for and "balance" the capped result, so at the cap they need not
    // add up.
    engine::Journal::Event("coins paid", {{"coins", targetPrice}, {"balance", record->Coin}});
}

void MainManager::BuyEffect(int targetPrice, int Num) {
    PlayerData* record = Record();
    if (!record) return;
    // The negative test comes first because the cast would turn -1 into a huge index.
    if (Num < 0 || static_cast<std::size_t>(Num) >= record->EffectArray.size()) {
        engine::Log::Warning("MainManager: there is no effect skin " + std::to_string(Num) + " to buy");
        return;
    }
    const std::int64_t left = static_cast<std::int64_t>(record->Coin) - targetPrice;
    // A price of 1000 leaves 500 of 1500 coins, and 0 of 800; the skin is granted in both cases.
    record->Coin = left <= 0 ? 0 : static_cast<std::int32_t>(std::min<std::int64_t>(left, PlayerData::kMaxCoin));
    record->EffectArray[static_cast<std::size_t>(Num)] = 1;
    record->EffectSkinId = Num;
    // Saving comes last so that payment, ownership and the equipped skin are written together.
    SceneServices::SaveRecord();
}

bool MainManager::ReviewRequest() { return StoreReview::Open(); }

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
