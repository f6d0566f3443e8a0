/*
 * Draws one medal row from two sources, the catalog entry at Num and the player record's flags,
 * and handles the row's two buttons. init fixes the medal, writes its texts and hooks up the
 * clicks, then UpdateNode sets everything that depends on the record. The skin switch writes the
 * record directly and repaints itself, while collecting coins is handed to the title's controller.
 * Both clicks do nothing while the title UI is locked.
 */
#include "progress/MedalNode.h"

#include <string>

#include "progress/GetMedalCoinGroup.h"
#include "progress/MedalGroup.h"
#include "progress/MedalRecord.h"
#include "save/PlayerData.h"
#include "title/CanvasTitle.h"
#include "title/MainManager_Title.h"
#include "ui/PanelSetup.h"
#include "ui/UIManager_Title.h"
#include "ui/UISounds.h"

using medal_record::Flag;
using medal_record::HasSlot;

using panel_setup::SetShown;

namespace {

void Paint(const engine::Ref<engine::Image>& image, engine::Color color) {
    if (image) image->color = color;
}

}  // namespace

const MedalData* MedalNode::Medal() const {
    const std::vector<MedalData>& medals = medal_record::Medals();
    // Null for an index outside the catalog, so callers test the result before reading the medal.
    return Num >= 0 && static_cast<std::size_t>(Num) < medals.size() ? &medals[static_cast<std::size_t>(Num)] : nullptr;
}

bool MedalNode::Earned() const {
    const PlayerData* record = medal_record::Record();
    return record && Flag(record->MedalArray, Num);
}

int MedalNode::SkinSlot() const {
    const MedalData* medal = Medal();
    const PlayerData* record = medal_record::Record();
    // Skin ids count from 1 and slots from 0: id 3 uses slot 2. Id 0 gives -1, and so does id 3
    // when the record's list has only two entries.
    if (!medal || !record || medal->MedalSkinId <= 0 || !HasSlot(record->OnSkinArray, medal->MedalSkinId - 1)) return -1;
    return medal->MedalSkinId - 1;
}

void MedalNode::init(int num) {
    Num = num;
    initCanvasGroup();
    GetGameObject().GetTransform().SetLocalScale({1, 1, 1});
    if (const MedalData* medal = Medal()) {
        if (textArray.size() > 0 && textArray[0]) textArray[0]->text = medal->MedalName;
        if (textArray.size() > 1 && textArray[1]) textArray[1]->text = medal->MedalDetail;
        if (CoinText) CoinText->text = std::to_string(medal->GetCoin);
    }
    if (ButtonObj)
        buttonTrigger = AddClick(ButtonObj.Get(), [](ExtendUI_CanvasGroup& p, engine::PointerEventData& d) {
            static_cast<MedalNode&>(p).click(&d);
        });
    if (ButtonObj_Coin)
        buttonTrigger_Coin = AddClick(ButtonObj_Coin.Get(), [](ExtendUI_CanvasGroup& p, engine::PointerEventData& d) {
            static_cast<MedalNode&>(p).click_coin(&d);
        });
    UpdateNode();
}

void MedalNode::UpdateNode() {
    const PlayerData* record = medal_record::Record();
    const MedalData* medal = Medal();
    const bool earned = Earned();
    if (earned) OnUI();
    else None();
    if (medal && medal->MedalSkinId != 0) {
        SetShown(ButtonObj, true);
        // A slot of 0 or more already means there is a record, so record is not tested again here.
        // An earned medal whose skin has no slot in the record reads "OFF", and click ignores it.
        if (SkinSlot() >= 0 && record->OnSkinArray[static_cast<std::size_t>(SkinSlot())] == 1) ActiveSkin();
        else NonActiveSkin();
    } else {
        SetShown(ButtonObj, false);
    }
    // An unearned row keeps the locked look and an empty switch whatever the skin said.
    if (!earned) None();
    // Three things must hold: the medal is earned, the record has a payment slot for it, and that
    // slot is still 0. Flag alone would read a lacking slot as unpaid, which is why HasSlot is
    // asked first.
    SetShown(ButtonObj_Coin, earned && record && HasSlot(record->MedalGetCoinArray, Num) &&
                                 !Flag(record->MedalGetCoinArray, Num));
    if (medal) {
        const int mode = static_cast<int>(medal->_Mode);
        // A mode outside 0 to 2 leaves the marks as they are, rather than hiding them all.
        if (mode >= 0 && mode <= 2)
            for (std::size_t i = 0; i < ModeArray.size(); ++i) SetShown(ModeArray[i], static_cast<int>(i) == mode);
    }
}

void MedalNode::None() {
    if (SkinText) SkinText->text.clear();
    Paint(ButtanFrame, LockColor);
    Paint(Frame, LockColor);
}

// Paints only the row's frame; the switch's frame is left to ActiveSkin, NonActiveSkin and None.
void MedalNode::OnUI() { Paint(Frame, OnColor); }

void MedalNode::ActiveSkin() {
    if (SkinText) SkinText->text = "ON";
    Paint(ButtanFrame, OnColor);
}

void MedalNode::NonActiveSkin() {
    if (SkinText) SkinText->text = "OFF";
    Paint(ButtanFrame, OffColor);
}

void MedalNode::click(engine::PointerEventData*) {
    if (UIManager_Title::Locked() || !Earned()) return;
    const int slot = SkinSlot();
    if (slot < 0) return;
    ui_sounds::Click();
    // A reference into the live record, so the assignments below change the record itself.
    // Record() cannot be null here, because SkinSlot gave a valid slot.
    std::int32_t& on = medal_record::Record()->OnSkinArray[static_cast<std::size_t>(slot)];
    if (on != 0) {
        on = 0;
        NonActiveSkin();
    } else {
        on = 1;
        ActiveSkin();
    }
    // The title's shot displays are given the skin list only when told to, so they would keep the
    // old skins without this call.
    MedalGroup::RefreshTitleShots();
}

void MedalNode::click_coin(engine::PointerEventData*) {
    const PlayerData* record = medal_record::Record();
    MainManager_Title* controller = MainManager_Title::Instance.Get();
    if (UIManager_Title::Locked() || !record || !controller) return;
    // Paid medals, and medals the record has no payment slot for, pay nothing.
    if (!Earned() || !HasSlot(record->MedalGetCoinArray, Num) || Flag(record->MedalGetCoinArray, Num)) return;
    // The coin notice switches its own object off at the end of its sequence, so it has to be
    // switched on again before the controller is called.
    if (CanvasTitle* canvas = UIManager_Title::Canvas(); canvas && canvas->m_GetMedalCoinGroup)
        canvas->m_GetMedalCoinGroup->GetGameObject().SetActive(true);
    // The payment flag is only read in this method; the controller gets the medal's index and
    // takes over from here.
    controller->GetCoinMedal(Num);
}

void MedalNode::Reflect(engine::FieldVisitor& v) {
    ExtendUI_CanvasGroup::Reflect(v);
    ENGINE_FIELD(v, ButtonObj);
    ENGINE_FIELD(v, textArray);
    ENGINE_FIELD(v, SkinText);
    ENGINE_FIELD(v, noneSkin);
    ENGINE_FIELD(v, Frame);
    ENGINE_FIELD(v, OnColor);
    ENGINE_FIELD(v, OffColor);
    ENGINE_FIELD(v, LockColor);
    ENGINE_FIELD(v, ButtanFrame);
    ENGINE_FIELD(v, Num);
    ENGINE_FIELD(v, ButtonObj_Coin);
    ENGINE_FIELD(v, CoinText);
    ENGINE_FIELD(v, ModeArray);
}
