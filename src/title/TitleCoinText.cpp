/*
 * Rewrites the counter only when the coin count changes; shown_ starts at -1, so a first 0 is
 * written too.
 */
#include "title/TitleCoinText.h"

#include <string>

#include "game/SceneServices.h"
#include "save/PlayerData.h"

void TitleCoinText::Refresh() {
    const PlayerData* record = SceneServices::Record();
    const std::int32_t coins = record ? record->Coin : 0;
    if (coins == shown_ || !m_text) return;
    shown_ = coins;
    m_text->text = std::to_string(coins);
}
