/*
 * Builds the title's medal list from the catalog and fills the panel's figures from the player
 * record. init makes the rows once and counts the earned medals, while the best scores are read
 * anew each time the panel is enabled. Rows are refreshed through UpdateNode, which passes the
 * call on to each MedalNode. The back button and the back key both end in clickBack, and a
 * separate pair of calls prepares the panel for a picture and restores it.
 */
#include "progress/MedalGroup.h"

#include <string>

#include "ads/AdsManager.h"
#include "engine/core/Log.h"
#include "field/BulletParticle.h"
#include "field/ZintraMaker.h"
#include "progress/MedalNode.h"
#include "progress/MedalRecord.h"
#include "save/PlayerData.h"
#include "save/Takeover.h"
#include "title/MainManager_Title.h"
#include "title/TitleInput.h"
#include "title/TitleTap.h"
#include "ui/PanelSetup.h"

using panel_setup::SetShown;

namespace {

// A list shorter than the caller expects, or an unset entry in it, just leaves that figure
// unwritten.
void SetText(const std::vector<engine::Ref<engine::Text>>& texts, std::size_t index, const std::string& value) {
    if (index < texts.size() && texts[index]) texts[index]->text = value;
}

}  // namespace

void MedalGroup::init() {
    initCanvasGroup();
    Insts.clear();
    buttonTrigger = AddClick(ButtonObj_Back.Get(), [](ExtendUI_CanvasGroup& p, engine::PointerEventData& d) {
        static_cast<MedalGroup&>(p).clickBack(&d);
    });

    const std::vector<MedalData>& medals = medal_record::Medals();
    const PlayerData* record = medal_record::Record();
    int earned = 0;
    if (record)
        for (std::int32_t flag : record->MedalArray) earned += flag == 1;
    if (totalMedal) totalMedal->text = std::to_string(earned) + " / " + std::to_string(medals.size());

    if (!Node || !GridParent) {
        if (!medals.empty()) engine::Log::Error("MedalGroup: no row template or list in the scene data");
    } else {
        for (std::size_t num = 0; num < medals.size(); ++num) {
            engine::GameObject& row = engine::Instantiate(*Node, &GridParent->GetTransform());
            MedalNode* node = row.GetComponent<MedalNode>();
            // Each copy comes from the same template, so if one has no MedalNode the next would
            // have none either: the copy is destroyed and the loop stops after a single error.
            if (!node) {
                engine::Log::Error("MedalGroup: the row template has no MedalNode");
                engine::Destroy(&row);
                break;
            }
            // The loop index is both the medal's catalog index and the row's place in Insts, so
            // the two stay equal.
            node->init(static_cast<int>(num));
            Insts.emplace_back(node);
        }
    }
    SetShown(SSShowGroup, false);
}

void MedalGroup::UpdateNode() {
    for (const engine::Ref<MedalNode>& node : Insts)
        if (node) node->UpdateNode();
}

void MedalGroup::OnEnable() {
    ExtendUI_CanvasGroup::OnEnable();
    ShowBestScores();
}

void MedalGroup::ShowBestScores() {
    const PlayerData* record = medal_record::Record();
    if (!record) return;
    SetText(scores, 0, std::to_string(record->BSLevel));
    SetText(scores, 1, ZintraMaker::FormatTime(static_cast<float>(record->BS_Time)));
    SetText(scores, 2, std::to_string(record->BS_Rate) + "%");
    SetText(scores, 3, ZintraMaker::FormatTime_Quick(record->BS_Time_Quick, true));
    SetText(scores, 4, std::to_string(record->BS_Rate_Quick) + "%");
    // The puzzle figure comes from Takeover, not from the player record, and reads "Level 0" when
    // there is no Takeover instance.
    SetText(scores, 5, "Level " + std::to_string(Takeover::instance ? Takeover::instance->FinalPuzzleId : 0));
    // Modes 1 and 2 show their own block and any other value falls back to block 0, so a
    // SelectMode of 5 still leaves one block visible instead of none.
    const int shown = record->SelectMode == 1 || record->SelectMode == 2 ? record->SelectMode : 0;
    for (std::size_t i = 0; i < BestModeGroup.size(); ++i) SetShown(BestModeGroup[i], static_cast<int>(i) == shown);
}

void MedalGroup::clickBack(engine::PointerEventData*) {
    if (MainManager_Title* controller = title_input::TakeTap()) controller->BackMedal();
}

void MedalGroup::Update() {
    // The key takes the same way as the button, TakeTap included; clickBack does not use its
    // event, so null will do.
    if (title_input::TakeBackKey(*this)) clickBack(nullptr);
}

// Must be followed by EndSSUI_Medal, or the buttons stay hidden and the banner stays off. The
// notice is emptied here so that an earlier message is not in the picture; EndSSUI_Medal does not
// bring it back.
void MedalGroup::SSUI_Medal() {
    SetShown(SSHideGroup, false);
    SetShown(SSShowGroup, true);
    if (text_notice) text_notice->text.clear();
    AdsManager::HideBanner();
}

void MedalGroup::EndSSUI_Medal() {
    SetShown(SSHideGroup, true);
    SetShown(SSShowGroup, false);
    AdsManager::ShowBanner();
}

void MedalGroup::RefreshTitleShots() {
    const PlayerData* record = medal_record::Record();
    if (!record) return;
    for (const char* name : {"RedTitle", "BlueTitle", "GreenTitle"}) {
        engine::GameObject* shot = engine::GameObject::Find(name);
        // A display that is not found is passed over, and the others still get their skins.
        if (!shot) continue;
        std::vector<BulletParticle*> displays;
        shot->GetComponentsInChildren<BulletParticle>(displays, true);
        for (BulletParticle* display : displays) display->SetSkin(record->OnSkinArray);
    }
}

void MedalGroup::Reflect(engine::FieldVisitor& v) {
    ExtendUI_CanvasGroup::Reflect(v);
    ENGINE_FIELD(v, ButtonObj_Back);
    ENGINE_FIELD(v, scores);
    ENGINE_FIELD(v, totalMedal);
    ENGINE_FIELD(v, GridParent);
    ENGINE_FIELD(v, Node);
    ENGINE_FIELD(v, SSHideGroup);
    ENGINE_FIELD(v, SSShowGroup);
    ENGINE_FIELD(v, BestModeGroup);
    ENGINE_FIELD(v, text_notice);
}
