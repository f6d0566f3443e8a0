/*
 * Shows the data of a RankingPanel on the title's ranking screen and handles its closing. The
 * panel holds rows, messages and a revision number; LateUpdate calls Present, which rewrites the
 * screen when that number has changed and otherwise just lets PlaceRows follow the scrolling.
 * PlaceRows reuses a small pool of row nodes instead of making one per record. init must run
 * first, as it gives the panel its mode, threshold and lock functions and forces the next Present
 * to write everything.
 */
#include "ranking/RankingGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "ranking/RankingNode.h"
#include "ranking/RankingPanel.h"
#include "share/ShareButton_Ranking.h"
#include "title/MainManager_Title.h"
#include "title/TitleInput.h"
#include "ui/PanelSetup.h"
#include "ui/UIManager_Title.h"
#include "ui/UISounds.h"

using panel_setup::SetShown;

// Finds the panel on first use or adds one, so the callers need no null test.
RankingPanel& RankingGroup::Panel() {
    if (!panel_) {
        panel_ = GetComponent<RankingPanel>();
        if (!panel_) panel_ = &GetGameObject().AddComponent<RankingPanel>();
    }
    return *panel_;
}

void RankingGroup::init() {
    initCanvasGroup();
    RankingPanel& panel = Panel();
    // The mode and threshold are set before SetMyScore, so the panel has them when it runs.
    panel.quick = Quick();
    panel.SearchHigherLevel = SearchHigherLevel;
    panel.lockUI = [] { UIManager_Title::Lock(); };
    panel.unlockUI = [] { UIManager_Title::Unlock(); };
    buttonTrigger_Cancel = AddClick(CancelButton.Get(), [](ExtendUI_CanvasGroup& p, engine::PointerEventData& d) {
        static_cast<RankingGroup&>(p).clickCancel(&d);
    });
    panel.SetMyScore();
    SetShown(MyScoreObj, true);
    SetShown(SSShowGroup, false);
    SetShown(SSHideGroup, true);
    if (m_ShareButton) m_ShareButton->init();
    for (const engine::Ref<engine::Text>& text : Texts) SetShown(text, false);
    // The not-on-the-board notice may name the upload threshold as "{level}".
    if (Texts.size() > RankingPanel::kNotUploaded && Texts[RankingPanel::kNotUploaded]) {
        std::string& notice = Texts[RankingPanel::kNotUploaded]->text;
        // Each search starts again at the front; it ends because the inserted number never
        // contains "{level}".
        for (std::size_t at; (at = notice.find("{level}")) != std::string::npos;)
            notice.replace(at, 7, std::to_string(SearchHigherLevel));
    }
    if (!Node || !Node->GetComponent<RankingNode>() || !Content())
        engine::Log::Error(std::string(TypeName()) + ": no row template with a RankingNode, or no list, in the scene data");
    // Makes the next Present write everything, even if the revision is the one shown before.
    presented_ = false;
}

void RankingGroup::Set() { Panel().Set(); }

void RankingGroup::LoadData() { Panel().LoadData(); }

// Serves the button and the back key, which passes null; the event is therefore not read.
void RankingGroup::clickCancel(engine::PointerEventData*) {
    MainManager_Title* controller = MainManager_Title::Instance.Get();
    if (UIManager_Title::Locked() || !controller) return;
    ui_sounds::SoftClick();
    UIManager_Title::Lock();
    controller->CloseRanking();
}

// Has the same lock test and order as the other group's version, but closes through
// CloseRanking_Quick.
void RankingGroup_Quick::clickCancel(engine::PointerEventData*) {
    MainManager_Title* controller = MainManager_Title::Instance.Get();
    if (UIManager_Title::Locked() || !controller) return;
    ui_sounds::SoftClick();
    UIManager_Title::Lock();
    controller->CloseRanking_Quick();
}

// Swaps the two groups until EndSSUI brings back the state that init set.
void RankingGroup::SSUI() {
    SetShown(SSHideGroup, false);
    SetShown(SSShowGroup, true);
    if (text_notice) text_notice->text.clear();
}

void RankingGroup::EndSSUI() {
    SetShown(SSHideGroup, true);
    SetShown(SSShowGroup, false);
}

void RankingGroup::Update() {
    if (title_input::TakeBackKey(*this)) clickCancel(nullptr);
}

void RankingGroup::LateUpdate() { Present(); }

engine::RectTransform* RankingGroup::Content() const {
    return GridParent ? GridParent->GetComponent<engine::RectTransform>() : nullptr;
}

void RankingGroup::Present() {
    RankingPanel& panel = Panel();
    // An unchanged panel still needs its rows placed, since the list may have been scrolled.
    if (presented_ && panel.revision == shownRevision_) {
        PlaceRows(false);
        return;
    }
    presented_ = true;
    shownRevision_ = panel.revision;
    for (std::size_t i = 0; i < panel.MyScores.size(); ++i) SetRowText(MyScores, i, panel.MyScores[i]);
    // The Quick board has no level.
    if (MyScores.size() > 2) SetShown(MyScores[2], !Quick());
    for (std::size_t i = 0; i < Texts.size() && i < panel.messageShown.size(); ++i) SetShown(Texts[i], panel.messageShown[i]);
    if (Texts.size() > RankingPanel::kFailure && Texts[RankingPanel::kFailure])
        Texts[RankingPanel::kFailure]->text = panel.failureText;
    SetShown(GridParent, panel.gridShown);
    if (engine::RectTransform* content = Content()) {
        // Padding goes above and below: 100 rows with pitch 60 and padding 10 make 6020.
        const float height = panel.rows.empty() ? 0 : listPadding * 2 + rowPitch * static_cast<float>(panel.rows.size());
        content->SetSizeDelta({content->SizeDelta().x, height});
        // A new list starts at its top.
        if (panel.rows.empty()) content->SetAnchoredPosition({content->AnchoredPosition().x, 0});
    }
    // Forced, because a row can have new texts although its index is the same.
    PlaceRows(true);
}

// Only the rows in the window (and one more above and below) exist: the pool holds as many nodes as
// the window needs, and each shows the row of the list at its place as the list scrolls.
void RankingGroup::PlaceRows(bool force) {
    engine::RectTransform* content = Content();
    // Content() is null without GridParent, so GridParent can be used after the first test.
    if (!content || !Node || !GridParent->ActiveInHierarchy()) return;
    const std::vector<RankingPanel::Row>& rows = Panel().rows;
    const engine::Transform* parent = content->GetTransform().Parent();
    const auto* window = parent ? parent->GetGameObject().GetComponent<engine::RectTransform>() : nullptr;
    const float windowHeight = window ? window->Rect().height : 0;
    const int total = static_cast<int>(rows.size());
    // A window of 500 with pitch 60 shows up to 9 rows; with 2 spare ones that is 11.
    const int fits = static_cast<int>(std::ceil(windowHeight / rowPitch)) + 2;
    const int needed = std::min(total, fits);
    const float scrolled = content->AnchoredPosition().y;
    // Scrolled by 610 with padding 10 gives (610 - 10) / 60 = 10. The upper bound, 89 for 100 rows
    // and 11 nodes, keeps the last node on the last row.
    const int first = std::clamp(static_cast<int>(std::floor((scrolled - listPadding) / rowPitch)), 0, std::max(0, total - needed));
    if (!force && first == firstRow_ && static_cast<int>(pool_.size()) >= needed) return;
    firstRow_ = first;
    while (static_cast<int>(pool_.size()) < needed) {
        engine::GameObject& row = engine::Instantiate(*Node, &GridParent->GetTransform());
        RankingNode* node = row.GetComponent<RankingNode>();
        if (!node) {
            engine::Destroy(&row);
            return;
        }
        if (auto* rt = row.GetComponent<engine::RectTransform>()) {
            // Anchored to the top middle, so that y below is the distance down from the list's
            // top, as a negative number.
            rt->SetAnchors({0.5f, 1}, {0.5f, 1});
            rt->SetPivot({0.5f, 1});
        }
        pool_.push_back(node);
        // -1 stands for no row, so the new node differs from its first index and gets written.
        poolIndex_.push_back(-1);
    }
    // Row i always goes to node i mod `needed`: as the list moves by a row, only the node of the row
    // that left the window is written again.
    const int mine = Panel().mineRow;
    for (std::size_t k = 0; k < pool_.size(); ++k) {
        const int slot = static_cast<int>(k);
        // % keeps the sign of a negative left side, hence the second "+ needed". With 11 nodes and
        // first 10, node 10 shows row 10 and node 0 row 11; at first 11, node 10 moves to row 21
        // and the others stay. Nodes beyond `needed` get -1 and are hidden, which also avoids a
        // division by 0 for an empty list.
        const int index = slot < needed ? first + ((slot - first) % needed + needed) % needed : -1;
        if (!force && poolIndex_[k] == index) continue;
        RankingNode& node = *pool_[k];
        poolIndex_[k] = index;
        if (node.GetGameObject().ActiveSelf() != (index >= 0)) node.GetGameObject().SetActive(index >= 0);
        if (index < 0) continue;
        if (auto* rt = node.GetGameObject().GetComponent<engine::RectTransform>())
            rt->SetAnchoredPosition({0, -(listPadding + rowPitch * static_cast<float>(index))});
        node.Show(rows[static_cast<std::size_t>(index)].texts, index == mine);
    }
}

// Lists the settings of the screen; the pool, its indexes and the shown revision stay out, as they
// are built while it runs.
void RankingGroup::Reflect(engine::FieldVisitor& v) {
    ExtendUI_CanvasGroup::Reflect(v);
    ENGINE_FIELD(v, CancelButton);
    ENGINE_FIELD(v, MyScoreObj);
    ENGINE_FIELD(v, MyScores);
    ENGINE_FIELD(v, GridParent);
    ENGINE_FIELD(v, Node);
    ENGINE_FIELD(v, SSShowGroup);
    ENGINE_FIELD(v, SSHideGroup);
    ENGINE_FIELD(v, m_ShareButton);
    ENGINE_FIELD(v, Texts);
    ENGINE_FIELD(v, SearchHigherLevel);
    ENGINE_FIELD(v, rowPitch);
    ENGINE_FIELD(v, listPadding);
    ENGINE_FIELD(v, text_notice);
}
