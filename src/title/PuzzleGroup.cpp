/*
 * Builds the title's stage list and handles its back and picture actions. init makes one
 * PuzzleNode per catalog stage under the grid, counts the cleared stages from the player record
 * and sets up the fixed next-stage node from the takeover's FinalPuzzleId, so the catalog, record
 * and takeover must be ready before it runs. Leaving goes through MainManager_Title, which also
 * uses EndSSUI_PS to restore the layout after a share.
 */
#include "title/PuzzleGroup.h"

#include <string>

#include "ads/AdsManager.h"
#include "core/ScriptableManager.h"
#include "engine/core/Log.h"
#include "game/SceneServices.h"
#include "save/PlayerData.h"
#include "save/Takeover.h"
#include "title/MainManager_Title.h"
#include "title/PuzzleNode.h"
#include "title/TitleInput.h"
#include "ui/PanelSetup.h"
#include "ui/UIManager_Title.h"
#include "ui/UISounds.h"

using panel_setup::SetShown;

namespace {

// Without a catalog the count is 0, which gives an empty list and no error.
int StageCount() {
    const PuzzleDataCatalog* catalog = ScriptableManager::CatalogOf(&ScriptableManager::_Catalog_Puzzle);
    return catalog ? static_cast<int>(catalog->_PuzzleDataList.size()) : 0;
}

}  // namespace

void PuzzleGroup::init() {
    initCanvasGroup();
    Insts.clear();
    if (!buttonTrigger)
        buttonTrigger = AddClick(ButtonObj_Back.Get(), [](ExtendUI_CanvasGroup& p, engine::PointerEventData& d) {
            static_cast<PuzzleGroup&>(p).clickBack(&d);
        });

    const int stages = StageCount();
    const PlayerData* record = SceneServices::Record();
    int cleared = 0;
    // Flags equal to 1 count as cleared: {1, 1, 0} in a catalog of 5 stages reads "2 / 5".
    if (record)
        for (std::int32_t flag : record->PuzzleClearArray) cleared += flag == 1;
    if (totalMedal) totalMedal->text = std::to_string(cleared) + " / " + std::to_string(stages);

    if (!Node || !GridParent) {
        if (stages > 0) engine::Log::Error("PuzzleGroup: no node template or grid in the scene data");
    } else {
        for (int num = 0; num < stages; ++num) {
            engine::GameObject& made = engine::Instantiate(*Node, &GridParent->GetTransform());
            PuzzleNode* node = made.GetComponent<PuzzleNode>();
            if (!node) {
                engine::Log::Error("PuzzleGroup: the node template has no PuzzleNode");
                engine::Destroy(&made);
                // The other copies would come from the same template and lack the component too,
                // so the loop stops.
                break;
            }
            node->init(num);
            Insts.emplace_back(node);
        }
    }
    SetShown(SSShowGroup, false);

    if (m_PuzzleNode) {
        const int final = Takeover::instance ? Takeover::instance->FinalPuzzleId : 0;
        // With every stage cleared the next node offers the last one.
        m_PuzzleNode->init(final == 0 ? 0 : final == stages ? final - 1 : final);
    }
}

// The event data is unused, so Update can pass null for the back key.
void PuzzleGroup::clickBack(engine::PointerEventData*) {
    MainManager_Title* controller = MainManager_Title::Instance.Get();
    if (UIManager_Title::Locked() || !controller) return;
    ui_sounds::SoftClick();
    UIManager_Title::Lock();
    controller->BackPuzzleSelect();
}

void PuzzleGroup::Update() {
    if (title_input::TakeBackKey(*this)) clickBack(nullptr);
}

void PuzzleGroup::SSUI_PS() {
    SetShown(SSHideGroup, false);
    SetShown(SSShowGroup, true);
    // Clears the line of an earlier share so that it does not end up in the new picture.
    if (text_notice) text_notice->text.clear();
    AdsManager::HideBanner();
}

void PuzzleGroup::EndSSUI_PS() {
    SetShown(SSHideGroup, true);
    SetShown(SSShowGroup, false);
    AdsManager::ShowBanner();
}

// Insts and buttonTrigger are not visited; init fills them.
void PuzzleGroup::Reflect(engine::FieldVisitor& v) {
    ExtendUI_CanvasGroup::Reflect(v);
    ENGINE_FIELD(v, ButtonObj_Back);
    ENGINE_FIELD(v, totalMedal);
    ENGINE_FIELD(v, GridParent);
    ENGINE_FIELD(v, Node);
    ENGINE_FIELD(v, SSHideGroup);
    ENGINE_FIELD(v, SSShowGroup);
    ENGINE_FIELD(v, m_PuzzleNode);
    ENGINE_FIELD(v, text_notice);
}
