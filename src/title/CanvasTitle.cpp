/*
 * Brings the title canvas into its starting state in one pass: the base canvas first, then the
 * opaque curtain and the logo, then the panels and buttons. Prepare() sets a panel up and leaves
 * it shown or hidden, while SetShown() is used for plain objects that need no setup. The saved
 * mode decides whether the ranking button is visible; the other choices are fixed. Reflect() names
 * the same references for the scene data, after those of the base class.
 */
#include "title/CanvasTitle.h"

#include <vector>

#include "game/SceneServices.h"
#include "save/PlayerData.h"
#include "progress/GetMedalCoinGroup.h"
#include "progress/MedalButton.h"
#include "progress/MedalGroup.h"
#include "ranking/RankingButton.h"
#include "ranking/RankingGroup.h"
#include "ranking/SetRankingNameGroup.h"
#include "share/ShareButton_Medal.h"
#include "share/ShareButton_PS.h"
#include "shop/EffectButton.h"
#include "shop/EffectGroup.h"
#include "title/ComingSoonButton.h"
#include "title/ConfigButton.h"
#include "title/ConfigGroup.h"
#include "title/HPButton.h"
#include "title/PuzzleGroup.h"
#include "title/RuleButton.h"
#include "title/RuleGroup.h"
#include "title/EndGameGroup.h"
#include "title/StartLogoGroup.h"
#include "title/TitleMenuGroup.h"
#include "title/TitleNoticeGroup.h"
#include "ui/ExtendUI_FadeGroup.h"
#include "ui/PanelSetup.h"

using panel_setup::Prepare;
using panel_setup::SetShown;

namespace {

// A plain object: the buttons on it (placeholders for screens still to come) are set up, then it is shown or hidden.
void Prepare(const engine::Ref<engine::GameObject>& object, bool shown) {
    // An object missing from the layout is skipped. This overload takes plain objects, such as
    // m_SoundButton below; the typed panels go to the one from panel_setup.
    if (!object) return;
    std::vector<ComingSoonButton*> buttons;
    object->GetComponentsInChildren<ComingSoonButton>(buttons, true);
    // The buttons get their click handlers whether or not the object is then shown, so showing it
    // later needs no further setup.
    for (ComingSoonButton* button : buttons) button->init();
    object->SetActive(shown);
}

}  // namespace

void CanvasTitle::init() {
    initCanvas();
    // The curtain is made opaque before it is activated, and both happen before the panels are
    // touched, so they are prepared behind it.
    if (m_FadeGroup) {
        m_FadeGroup->init();
        m_FadeGroup->setCanvasAlpha(1);
        m_FadeGroup->GetGameObject().SetActive(true);
    }
    SetShown(CircleLogoGroup, true);

    const PlayerData* record = SceneServices::Record();
    // With no record loaded this is false, so the ranking button is shown: SelectMode 2 hides it,
    // while another mode or a null record leaves it visible.
    const bool puzzle = record && record->SelectMode == 2;
    Prepare(m_StartLogoGroup, true);
    Prepare(m_SoundButton, true);
    Prepare(m_RankingButton, !puzzle);
    // Panels that open over the start screen are prepared hidden, while the buttons beside them
    // start visible.
    Prepare(m_ConfigGroup, false);
    Prepare(m_ConfigButton, true);
    Prepare(m_MedalButton, true);
    Prepare(m_MedalGroup, false);
    Prepare(m_HPButton, true);
    Prepare(m_ShareButton_Medal, true);
    // This is a second HPButton; which page it opens depends on its own url and page fields, not
    // on its type.
    Prepare(m_PPButton, true);
    Prepare(m_EffectButton, true);
    Prepare(m_EffectGroup, false);
    Prepare(m_SetRankingNameGroup, false);
    Prepare(m_RankingGroup, false);
    Prepare(m_GetMedalCoinGroup, false);
    Prepare(m_RuleGroup, false);
    Prepare(m_RuleButton, true);
    Prepare(m_TitleMenuGroup, true);
    Prepare(m_RankingGroup_Quick, false);
    Prepare(m_PuzzleGroup, false);
    Prepare(m_EndGameGroup, false);
    Prepare(m_ShareButton_PS, true);
    // The counter is a plain object that is merely switched on; nothing on it is initialised here.
    SetShown(m_CoinGroup, true);
    Prepare(m_NoticeGroup, false);
}

void CanvasTitle::Reflect(engine::FieldVisitor& v) {
    ExtendUI_Canvas::Reflect(v);
    ENGINE_FIELD(v, m_FadeGroup);
    ENGINE_FIELD(v, CircleLogoGroup);
    ENGINE_FIELD(v, m_StartLogoGroup);
    ENGINE_FIELD(v, m_SoundButton);
    ENGINE_FIELD(v, m_RankingButton);
    ENGINE_FIELD(v, m_ConfigGroup);
    ENGINE_FIELD(v, m_ConfigButton);
    ENGINE_FIELD(v, m_MedalButton);
    ENGINE_FIELD(v, m_MedalGroup);
    ENGINE_FIELD(v, m_HPButton);
    ENGINE_FIELD(v, m_ShareButton_Medal);
    ENGINE_FIELD(v, m_PPButton);
    ENGINE_FIELD(v, m_EffectButton);
    ENGINE_FIELD(v, m_EffectGroup);
    ENGINE_FIELD(v, m_SetRankingNameGroup);
    ENGINE_FIELD(v, m_RankingGroup);
    ENGINE_FIELD(v, m_GetMedalCoinGroup);
    ENGINE_FIELD(v, m_RuleButton);
    ENGINE_FIELD(v, m_RuleGroup);
    ENGINE_FIELD(v, m_TitleMenuGroup);
    ENGINE_FIELD(v, m_RankingGroup_Quick);
    ENGINE_FIELD(v, m_PuzzleGroup);
    ENGINE_FIELD(v, m_EndGameGroup);
    ENGINE_FIELD(v, m_ShareButton_PS);
    ENGINE_FIELD(v, m_CoinGroup);
    ENGINE_FIELD(v, m_NoticeGroup);
}
