// One row of a ranking list: rank, name, level (hidden on the Quick board), time and hit rate. The
// player's own record stands out in its own frame colour.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/ExtendUI_CanvasGroup.h"

class RankingNode : public ExtendUI_CanvasGroup {
    ENGINE_COMPONENT(RankingNode)

    // rank, name, level, time, rate.
    std::vector<engine::Ref<engine::Text>> textArray;
    // The row's background, coloured by whose record it is.
    engine::Ref<engine::Image> Frame;
    engine::Color OtherColor{0.227f, 0.255f, 0.329f, 1};
    engine::Color MineColor{0.35f, 0.3f, 0.1f, 1};

    // Writes a row; an empty level text hides the level.
    void Show(const std::array<std::string, 5>& texts, bool mine);

    void Reflect(engine::FieldVisitor& v) override;
};

// Writes `value` into the text at `index` when it differs (a list redraws only what changed).
void SetRowText(const std::vector<engine::Ref<engine::Text>>& texts, std::size_t index, const std::string& value);
