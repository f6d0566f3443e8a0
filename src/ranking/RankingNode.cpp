/*
 * Fills one list row's texts and frame colour, writing a text only when it differs, so a row shown
 * again with the same record leaves its texts untouched.
 */
#include "ranking/RankingNode.h"

void SetRowText(const std::vector<engine::Ref<engine::Text>>& texts, std::size_t index, const std::string& value) {
    if (index >= texts.size() || !texts[index]) return;
    if (texts[index]->text != value) texts[index]->text = value;
}

void RankingNode::Show(const std::array<std::string, 5>& texts, bool mine) {
    for (std::size_t i = 0; i < texts.size(); ++i) SetRowText(textArray, i, texts[i]);
    // Set both ways, because a reused row that was hidden for one record may have a level to show
    // for the next.
    if (textArray.size() > 2 && textArray[2]) textArray[2]->GetGameObject().SetActive(!texts[2].empty());
    if (Frame) Frame->color = mine ? MineColor : OtherColor;
}

void RankingNode::Reflect(engine::FieldVisitor& v) {
    ExtendUI_CanvasGroup::Reflect(v);
    ENGINE_FIELD(v, textArray);
    ENGINE_FIELD(v, Frame);
    ENGINE_FIELD(v, OtherColor);
    ENGINE_FIELD(v, MineColor);
}
