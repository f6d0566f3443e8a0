// The title's ranking panels: the Arcade board (RankingGroup) and the Quick board (RankingGroup_Quick).
// RankingPanel on the same object does the work (upload, list, ranks, messages); the panel shows its
// state: the my-score line, the four messages and a scrolling list of up to 300 rows drawn with a
// few pooled rows that move with the list.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ranking/RankingRules.h"
#include "ui/ExtendUI_CanvasGroup.h"

class RankingNode;
class RankingPanel;
class ShareButton_Ranking;

class RankingGroup : public ExtendUI_CanvasGroup {
    ENGINE_COMPONENT(RankingGroup)

    engine::Ref<engine::GameObject> CancelButton;
    engine::Ref<engine::EventTrigger> buttonTrigger_Cancel;
    // The player's own line: rank, name, level, time, rate.
    engine::Ref<engine::GameObject> MyScoreObj;
    std::vector<engine::Ref<engine::Text>> MyScores;
    // The list's content, under a scroll view whose rectangle is the visible window.
    engine::Ref<engine::GameObject> GridParent;
    // Template of one row (carries a RankingNode).
    engine::Ref<engine::GameObject> Node;
    // What only the picture shows and what it leaves out.
    engine::Ref<engine::GameObject> SSShowGroup;
    engine::Ref<engine::GameObject> SSHideGroup;
    engine::Ref<ShareButton_Ranking> m_ShareButton;
    // Loading, failure (its text from the leaderboard), no records, the best is not on the board.
    std::vector<engine::Ref<engine::Text>> Texts;
    // The lowest best level that is uploaded.
    std::int32_t SearchHigherLevel = RankingRules::kDefaultSearchHigherLevel;
    // Canvas units from one row's top to the next, and above the first and below the last row.
    float rowPitch = 104;
    float listPadding = 12;
    // The share's line for the player (where the picture went).
    engine::Ref<engine::Text> text_notice;

    // Builds the panel once, when the title canvas is built.
    virtual void init();
    // Fills the my-score line.
    void Set();
    // Uploads when due and loads the list (or shows the kept one).
    void LoadData();
    virtual void clickCancel(engine::PointerEventData* data);
    // Before and after the panel's picture is taken.
    void SSUI();
    void EndSSUI();

    RankingPanel& Panel();
    // The pooled rows; a test reads which rows the list shows.
    const std::vector<RankingNode*>& PooledRows() const { return pool_; }
    // The row of the list each pooled row shows now (-1 when it is hidden).
    const std::vector<int>& PooledRowIndices() const { return poolIndex_; }

    void Reflect(engine::FieldVisitor& v) override;

protected:
    virtual bool Quick() const { return false; }
    void Update() override;
    void LateUpdate() override;

private:
    // Brings the widgets in line with the panel's state and the list's scroll position.
    void Present();
    void PlaceRows(bool force);
    engine::RectTransform* Content() const;

    RankingPanel* panel_ = nullptr;
    std::vector<RankingNode*> pool_;
    std::vector<int> poolIndex_;
    std::uint32_t shownRevision_ = 0;
    bool presented_ = false;
    int firstRow_ = -1;
};

class RankingGroup_Quick : public RankingGroup {
    ENGINE_COMPONENT(RankingGroup_Quick)

    void clickCancel(engine::PointerEventData* data) override;

protected:
    bool Quick() const override { return true; }
};
