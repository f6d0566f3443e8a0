// The title scene's controller: builds the scene's managers, plays the intro, switches the title panels
// and leaves for the game scenes.
#pragma once

#include "engine/sequence/Sequence.h"
#include "title/MainManager.h"

class CanvasTitle;
class ClearEffectEmitter;
class RankingGroup;

class MainManager_Title : public MainManager {
    ENGINE_COMPONENT(MainManager_Title)

    // The controller of the current title scene, set when it is created.
    static inline engine::Ref<MainManager_Title> Instance;

    engine::Ref<engine::GameObject> UIManagerObj;
    // The Arcade backdrop: the clear-effect stream over the field.
    engine::Ref<engine::GameObject> ClearEffectEmitterObj;
    engine::Ref<ClearEffectEmitter> _ClearEffectEmitter;
    // The start effect played as the game starts; a scene without one starts without it.
    engine::Ref<engine::GameObject> StartEffectGroupObj;
    engine::Ref<engine::GameObject> _StartEffectGroup;
    // The Quick and Puzzle backdrops, scene objects.
    engine::Ref<engine::GameObject> QuickEffectObj;
    engine::Ref<engine::GameObject> PuzzleEffectObj;

    static constexpr float kTitleTimeScale = 0.8f;

    // Scene entry and its steps.
    void initTitle();
    void initTitle_BackEffect();
    void initModeObj();
    // Shows the backdrop of mode Id (anything but 1 and 2 is Arcade); SE_TypeText unless CallSound.
    void OnMode(int Id, bool CallSound);
    void HideMode(int Id);
    void ChangeMode(int ToId);
    void TitleStart();
    void TitleStart_BackEffect();
    void StartTitleBgm();
    // Loads the scene of the stored mode: "Game_Puzzle" for 2, "Game_Quick" for 1, "Game" otherwise.
    void GoSecne();
    // The name GoSecne loads for a stored mode value.
    static const char* SceneForMode(int mode);

    // Leaving the title.
    void ToGame();
    void ToTutorial();
    void ToPreview();
    void ToPuzzleSelect();
    void BackPuzzleSelect();

    // Panel switches: each swaps a panel with the start logo and unlocks the title UI.
    void ToConfig();
    void BackConfig();
    void ToMedal();
    void BackMedal();
    void ToRule();
    void BackRule();
    void ToEffect();
    void BackEffect();
    void ShowEndGame();
    void BackEndGame();

    // Pays the coins of medal Num (capped at PlayerData::kMaxCoin), marks them paid, saves and shows the coin notice,
    // which keeps the title UI locked until it has gone.
    void GetCoinMedal(int Num);
    // Shares the medal panel as a picture; the share button has locked the UI and hidden the panel's
    // buttons, and the end of the share shows them again and unlocks.
    void Share();
    // Shares the stage list as a picture; the share button has locked the UI and hidden the list's buttons.
    void Share_PS();

    // The ranking panels and the name panel before the first ranking. A player who has not confirmed a
    // name yet gets the name panel first; confirming it goes on to the panel of the selected mode.
    void ToRanking();
    void ToRanking_Quick();
    void ToSetName();
    void CloseRanking();
    void CloseRanking_Quick();
    void CloseSetName_ChangeName();
    void CloseSetName_ChangeName_ToRanking();
    void CloseSetName_ChangeName_ToRanking_Quick();
    // Share a ranking panel as a picture; the share button has locked the UI and switched the panel to
    // its picture parts, and the end of the share switches them back and unlocks.
    void Share_Ranking();
    void Share_Ranking_Quick();

    // Timed sequences, all on the real clock.
    virtual engine::Sequence TitleStartCol();
    virtual engine::Sequence TitleCol();
    virtual engine::Sequence TitleCol_BackEffect();
    virtual engine::Sequence ToGameCol();
    virtual engine::Sequence ToGameCol_Ads();
    virtual engine::Sequence ToTutorialCol();
    virtual engine::Sequence ToPreviewCol();

    void Reflect(engine::FieldVisitor& v) override;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void CreateManagers();
    void CreateEffects(bool showClear);
    void BuildUI();
    // The stored mode, 0 without a record.
    int SelectedMode() const;
    // Loads `scene`; a scene that is not there is logged and the title stays usable.
    void LoadOrStay(const char* scene);
    void OpenRanking(RankingGroup* panel);
    void CloseRankingPanel(RankingGroup* panel);
};
