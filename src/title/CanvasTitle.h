// The title scene's canvas; its init prepares the canvas and every title panel beneath it.
#pragma once

#include "ui/ExtendUI_Canvas.h"

class ComingSoonButton;
class ConfigButton;
class ConfigGroup;
class EffectButton;
class EffectGroup;
class HPButton;
class RuleButton;
class RuleGroup;
class EndGameGroup;
class GetMedalCoinGroup;
class MedalButton;
class MedalGroup;
class PuzzleGroup;
class ShareButton_Medal;
class ShareButton_PS;
class ExtendUI_FadeGroup;
class RankingButton;
class RankingGroup;
class RankingGroup_Quick;
class SetRankingNameGroup;
class StartLogoGroup;
class TitleMenuGroup;
class TitleNoticeGroup;

// Every panel is optional: a layout that leaves one out simply has no such panel. Panels whose screens
// are not part of the game yet are plain objects (their buttons say so when tapped).
class CanvasTitle : public ExtendUI_Canvas {
    ENGINE_COMPONENT(CanvasTitle)

    // The full-screen curtain; opaque when the scene starts.
    engine::Ref<ExtendUI_FadeGroup> m_FadeGroup;
    // The logo of the first entry after launch.
    engine::Ref<engine::GameObject> CircleLogoGroup;
    engine::Ref<StartLogoGroup> m_StartLogoGroup;
    // The sound switch when it stands on the start screen; the settings panel sets up its own.
    engine::Ref<engine::GameObject> m_SoundButton;
    engine::Ref<RankingButton> m_RankingButton;
    engine::Ref<ConfigGroup> m_ConfigGroup;
    engine::Ref<ConfigButton> m_ConfigButton;
    engine::Ref<MedalButton> m_MedalButton;
    engine::Ref<MedalGroup> m_MedalGroup;
    engine::Ref<HPButton> m_HPButton;
    engine::Ref<ShareButton_Medal> m_ShareButton_Medal;
    engine::Ref<HPButton> m_PPButton;
    engine::Ref<EffectButton> m_EffectButton;
    engine::Ref<EffectGroup> m_EffectGroup;
    engine::Ref<SetRankingNameGroup> m_SetRankingNameGroup;
    engine::Ref<RankingGroup> m_RankingGroup;
    engine::Ref<GetMedalCoinGroup> m_GetMedalCoinGroup;
    engine::Ref<RuleButton> m_RuleButton;
    engine::Ref<RuleGroup> m_RuleGroup;
    engine::Ref<TitleMenuGroup> m_TitleMenuGroup;
    engine::Ref<RankingGroup_Quick> m_RankingGroup_Quick;
    engine::Ref<PuzzleGroup> m_PuzzleGroup;
    engine::Ref<EndGameGroup> m_EndGameGroup;
    engine::Ref<ShareButton_PS> m_ShareButton_PS;
    // The coin counter's object.
    engine::Ref<engine::GameObject> m_CoinGroup;
    // The save file's notice, shown once when there is one.
    engine::Ref<TitleNoticeGroup> m_NoticeGroup;

    // Called by the title UI manager when it builds the canvas: the curtain and the logo shown, then
    // each panel initialised and left shown or hidden as the start screen needs it.
    virtual void init();

    void Reflect(engine::FieldVisitor& v) override;
};
