#include "title/TitleCoinText.h"

#include <string>

#include "save/SaveManager.h"

void TitleCoinText::Refresh() {
    const PlayerData* record = SaveManager::HasInstance() ? SaveManager::Instance().TmpPlayerData.get() : nullptr;
    const std::int32_t coins = record ? record->Coin : 0;
    if (coins == shown_ || !m_text) return;
    shown_ = coins;
    m_text->text = std::to_string(coins);
}
