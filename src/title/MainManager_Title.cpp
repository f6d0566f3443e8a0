/*
 * Runs the title scene from entry to exit. Start picks between the normal entry and the return
 * from the preview scene, which reopens the effect panel. Both entries create managers, backdrops
 * and UI, lock the title and start a timed sequence that opens the curtain and unlocks. After that
 * the panel methods swap CanvasTitle panels with the start logo, while ToGame, ToTutorial and
 * ToPreview close the curtain before LoadOrStay changes the scene. The player record holds the
 * selected mode and m_Takeover carries state from one scene to the next; either may be null.
 */
#include "title/MainManager_Title.h"

#include <memory>
#include <string>

#include "ads/AdsManager.h"
#include "audio/SoundManager.h"
#include "effects/ClearEffectEmitter.h"
#include "effects/ParticleManager.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "game/SceneServices.h"
#include "progress/GetMedalCoinGroup.h"
#include "progress/MedalGroup.h"
#include "progress/MedalRecord.h"
#include "ranking/RankingButton.h"
#include "ranking/RankingGroup.h"
#include "ranking/SetRankingNameGroup.h"
#include "save/SaveManager.h"
#include "save/Takeover.h"
#include "share/ScreenShare.h"
#include "shop/EffectGroup.h"
#include "title/CanvasTitle.h"
#include "title/ConfigGroup.h"
#include "title/EndGameGroup.h"
#include "title/PuzzleGroup.h"
#include "title/RuleGroup.h"
#include "title/StartLogoGroup.h"
#include "title/TitleNoticeGroup.h"
#include "ui/ExtendUI_FadeGroup.h"
#include "ui/UIManager_Title.h"

namespace {

PlayerData* Record() {
    return SceneServices::Record();
}

void PlaySound(SoundEnum key) {
    if (SoundManager* sound = SoundManager::Find()) sound->PlaySound(key);
}

CanvasTitle* Canvas() { return UIManager_Title::Canvas(); }

// Null until a canvas with a fade group exists, which lets FadeCurtain be called at any stage of
// the scene's setup.
ExtendUI_FadeGroup* Curtain() {
    CanvasTitle* canvas = Canvas();
    return canvas ? canvas->m_FadeGroup.Get() : nullptr;
}

// `in` refers to the curtain, not the scene: true covers the screen, false reveals it. The call
// returns at once, so a sequence that needs the fade finished must wait for the same number of
// seconds itself.
void FadeCurtain(bool in, float seconds) {
    if (ExtendUI_FadeGroup* curtain = Curtain()) {
        if (in) curtain->fadeIn(seconds);
        else curtain->fadeOut(seconds);
    }
}

// For Ref<GameObject> this non-template overload wins over the template below, which would ask the
// object for its own GetGameObject.
void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

template <class T>
void SetShown(const engine::Ref<T>& panel, bool shown) {
    if (panel) panel->GetGameObject().SetActive(shown);
}

// Takes a member pointer so that the canvas is looked up at the moment of the call. Without a
// canvas nothing happens; otherwise the field's type selects one of the two overloads above.
template <class Member>
void SetShown(Member CanvasTitle::*panel, bool shown) {
    if (CanvasTitle* canvas = Canvas()) SetShown(canvas->*panel, shown);
}

void StartLogo(bool shown) { SetShown(&CanvasTitle::m_StartLogoGroup, shown); }

// The notices the save manager keeps for the title, each shown once: a damaged save file first, else a
// save that could not be written.
void ShowSaveNotice() {
    CanvasTitle* canvas = Canvas();
    SaveManager* save = SaveManager::Find();
    // The canvas and its notice group are checked before anything is taken, because taking a
    // notice with no place to show it would lose it.
    if (!save || !canvas || !canvas->m_NoticeGroup) return;
    std::optional<SaveLoadNotice> notice = save->TakeLoadNotice();
    // With both notices pending, the save notice is not taken here and stays with the save manager
    // for a later call.
    if (!notice) notice = save->TakeSaveNotice();
    if (notice) canvas->m_NoticeGroup->Show(*notice);
}

// The share of a title panel: once the picture has been handed over (or has not come), `restore`
// switches the panel back from its picture parts, its notice line says where the picture went, and
// the title unlocks.
template <class Panel>
engine::Sequence ShareThenRestore(engine::Ref<Panel> panel, void (Panel::*restore)()) {
    // The panel and the method pointer are captured by value because the callback runs after this
    // function has returned. A null panel is accepted: the restore is skipped and the title still
    // unlocks.
    return ScreenShare::ShareCol([panel, restore](const std::string& notice) {
        if (panel) {
            (panel.Get()->*restore)();
            // An empty notice leaves the line as it stands.
            if (!notice.empty() && panel->text_notice) panel->text_notice->text = notice;
        }
        UIManager_Title::Unlock();
    });
}

}  // namespace

const char* MainManager_Title::SceneForMode(int mode) {
    switch (mode) {
        case 2: return "Game_Puzzle";
        case 1: return "Game_Quick";
        // An unknown stored value lands here too: 7 gives "Game", in step with OnMode, which shows
        // the Arcade backdrop for it.
        default: return "Game";
    }
}

int MainManager_Title::SelectedMode() const {
    const PlayerData* record = Record();
    return record ? record->SelectMode : 0;
}

// Instance is set first so that UI built further down can already reach the controller, and
// initTakeover comes before the first read of m_Takeover.
void MainManager_Title::Start() {
    Instance = this;
    initTakeover();
    if (m_Takeover && m_Takeover->PreviewEnd) {
        // The flag is used up here; left set, the next title entry would open the effect panel
        // again.
        m_Takeover->PreviewEnd = false;
        initTitle_BackEffect();
    } else {
        initTitle();
    }
    // Read after the init calls because CreateManagers creates the save manager. A player who
    // still has the tutorial ahead preloads no ad.
    const PlayerData* record = Record();
    if (record && record->TutorialEnd == 1) AdsManager::PreloadIfDue(m_Takeover.Get());
}

// Catalogs, sound, particles and the save manager survive scene loads; the copies a later entry makes remove
// themselves.
void MainManager_Title::CreateManagers() {
    for (const engine::Ref<engine::GameObject>* manager : {&ScriptableManagerObj, &SoundManagerObj, &ParticleManagerObj})
        if (*manager) engine::Instantiate(**manager);
    // Find is asked after the Instantiate calls, since the manager in charge may be one from an
    // earlier scene rather than the copy just made.
    if (ParticleManager* particles = ParticleManager::Find()) particles->SetSkinEffect();
    if (SaveManagerObj) engine::Instantiate(*SaveManagerObj);
    const SaveManager* save = SaveManager::Find();
    // Must happen before BuildUI: the stage list and its nodes read FinalPuzzleId from the
    // takeover when they are initialised.
    if (m_Takeover && save) m_Takeover->FinalPuzzleId = save->GetFinalPuzzleId();
    if (AdsManagerObj) engine::Instantiate(*AdsManagerObj);
    if (AdsManager* ads = AdsManager::Find()) ads->init();
    // The scene's shots were made before the record was loaded at the first entry.
    MedalGroup::RefreshTitleShots();
}

// Has to run before initModeObj and OnMode, which switch the emitter made here. If the template is
// missing or has no ClearEffectEmitter, the reference stays null and the Arcade mode shows no
// backdrop.
void MainManager_Title::CreateEffects(bool showClear) {
    if (ClearEffectEmitterObj) {
        engine::GameObject& emitter = engine::Instantiate(*ClearEffectEmitterObj);
        _ClearEffectEmitter = emitter.GetComponent<ClearEffectEmitter>();
        if (_ClearEffectEmitter && showClear) _ClearEffectEmitter->ShowClearEffect();
    }
    if (StartEffectGroupObj) _StartEffectGroup = &engine::Instantiate(*StartEffectGroupObj);
}

void MainManager_Title::BuildUI() {
    if (!UIManagerObj) {
        // The entry carries on after this error without a UI; the canvas helpers above turn into
        // no-ops when there is no canvas.
        engine::Log::Error("MainManager_Title: no title UI manager template in the scene data");
        return;
    }
    engine::GameObject& ui = engine::Instantiate(*UIManagerObj);
    // init is called directly instead of waiting for a later frame, because the entry steps after
    // BuildUI use the canvas straight away.
    if (auto* manager = ui.GetComponent<UIManager_Title>()) manager->init();
    if (NCMBManagerREObj) engine::Instantiate(*NCMBManagerREObj);
}

void MainManager_Title::initTitle() {
    CreateManagers();
    CreateEffects(true);
    initModeObj();
    OnMode(SelectedMode(), true);
    BuildUI();
    TitleStart();
}

// The order differs from initTitle: the UI comes first, and the list position saved by ToPreview
// is put back before the curtain opens, so the player finds the effect list where they left it.
void MainManager_Title::initTitle_BackEffect() {
    CreateManagers();
    BuildUI();
    CreateEffects(false);
    initModeObj();
    OnMode(SelectedMode(), true);
    if (CanvasTitle* canvas = Canvas(); canvas && canvas->m_EffectGroup && m_Takeover)
        canvas->m_EffectGroup->SetListPosition(m_Takeover->PreviewRect);
    TitleStart_BackEffect();
}

// Switches the three backdrops off so that OnMode, which shows one and hides none, starts from a
// blank scene.
void MainManager_Title::initModeObj() {
    if (_ClearEffectEmitter) _ClearEffectEmitter->GetGameObject().SetActive(false);
    SetShown(QuickEffectObj, false);
    SetShown(PuzzleEffectObj, false);
}

// Does not hide the backdrop of the mode before; ChangeMode calls HideMode for that. Scene entry
// passes CallSound as true and stays silent, while ChangeMode passes false and is heard.
void MainManager_Title::OnMode(int Id, bool CallSound) {
    if (Id == 2) {
        SetShown(PuzzleEffectObj, true);
    } else if (Id == 1) {
        SetShown(QuickEffectObj, true);
    } else if (_ClearEffectEmitter) {
        _ClearEffectEmitter->GetGameObject().SetActive(true);
        _ClearEffectEmitter->ShowClearEffect();
    }
    // Puzzle is the mode without a ranking button.
    if (CanvasTitle* canvas = Canvas()) SetShown(canvas->m_RankingButton, Id != 2);
    if (!CallSound) PlaySound(SoundEnum::SE_TypeText);
}

void MainManager_Title::HideMode(int Id) {
    if (Id == 2) SetShown(PuzzleEffectObj, false);
    else if (Id == 1) SetShown(QuickEffectObj, false);
    else if (_ClearEffectEmitter) _ClearEffectEmitter->GetGameObject().SetActive(false);
}

void MainManager_Title::ChangeMode(int ToId) {
    // SelectedMode still returns the old mode here, so this must come before SelectMode is
    // written. Going from 0 to 2 stops the Arcade emitter, shows the Puzzle backdrop, hides the
    // ranking button and then stores 2.
    HideMode(SelectedMode());
    OnMode(ToId, false);
    if (m_Takeover) m_Takeover->CurrentModeId = ToId;
    if (PlayerData* record = Record()) record->SelectMode = ToId;
}

void MainManager_Title::TitleStart() {
    const PlayerData* record = Record();
    // A new player goes through the tutorial first; the scene changes once this frame is over.
    if (record && record->TutorialEnd == 0) engine::SceneManager::LoadScene("Tutorial");
    // Slows scaled time to 0.8. The sequences wait on the real clock, so a 0.5 second wait stays
    // 0.5 seconds; on the scaled clock it would take 0.625.
    engine::Time::SetTimeScale(kTitleTimeScale);
    // Released at the end of whichever sequence starts below.
    UIManager_Title::Lock();
    // TitleCallEnd is set by the long intro, so later entries that share the takeover get the
    // short one.
    if (m_Takeover && m_Takeover->TitleCallEnd) StartSequence(TitleCol());
    else StartSequence(TitleStartCol());
}

void MainManager_Title::TitleStart_BackEffect() {
    engine::Time::SetTimeScale(kTitleTimeScale);
    UIManager_Title::Lock();
    // The panels are swapped while the curtain still covers the scene, so the player sees the
    // effect panel and not the start logo when it opens.
    StartLogo(false);
    SetShown(&CanvasTitle::CircleLogoGroup, false);
    SetShown(&CanvasTitle::m_EffectGroup, true);
    StartSequence(TitleCol_BackEffect());
}

// TakeoverSoundEnum remembers the running track across scenes, so coming back with BGM_Main
// already playing does not restart it. Without a takeover the music starts on each call.
void MainManager_Title::StartTitleBgm() {
    if (m_Takeover && m_Takeover->TakeoverSoundEnum == SoundEnum::BGM_Main) return;
    PlaySound(SoundEnum::BGM_Main);
    if (m_Takeover) m_Takeover->TakeoverSoundEnum = SoundEnum::BGM_Main;
}

// The long intro: the curtain opens on the circle logo, closes, and opens again on the title.
// Input unlocks after 1.5 + 0.5 + 0.4 + 1.0 = 3.4 seconds.
engine::Sequence MainManager_Title::TitleStartCol() {
    FadeCurtain(false, 0.5f);
    co_await engine::WaitForRealTime{1.5f};
    FadeCurtain(true, 0.5f);
    // Matches the fade above, so the logo is removed behind a closed curtain.
    co_await engine::WaitForRealTime{0.5f};
    StartTitleBgm();
    SetShown(&CanvasTitle::CircleLogoGroup, false);
    co_await engine::WaitForRealTime{0.4f};
    FadeCurtain(false, 0.5f);
    if (m_Takeover) m_Takeover->TitleCallEnd = true;
    co_await engine::WaitForRealTime{1.0f};
    UIManager_Title::Unlock();
    // Comes after the unlock and the reveal, so the notice is not raised behind the curtain.
    ShowSaveNotice();
}

// The short entry: the circle logo goes before the curtain starts to open, and the title unlocks
// after half a second.
engine::Sequence MainManager_Title::TitleCol() {
    StartTitleBgm();
    SetShown(&CanvasTitle::CircleLogoGroup, false);
    FadeCurtain(false, 0.5f);
    co_await engine::WaitForRealTime{0.5f};
    UIManager_Title::Unlock();
    ShowSaveNotice();
}

engine::Sequence MainManager_Title::TitleCol_BackEffect() {
    FadeCurtain(false, 1.0f);
    co_await engine::WaitForRealTime{1.0f};
    StartTitleBgm();
    UIManager_Title::Unlock();
}

void MainManager_Title::ToGame() {
    // Both counts are read before StartGameCountReset, so the reset cannot change the choice
    // below. With AdsShowCount at 3, a count of 2 starts the game directly and a count of 3 shows
    // an ad first. Without a takeover the defaults 0 and 1 mean no ad.
    const int adsCount = m_Takeover ? m_Takeover->AdsCount : 0;
    const int adsShowCount = m_Takeover ? m_Takeover->AdsShowCount : 1;
    if (m_Takeover) m_Takeover->StartGameCountReset();
    if (adsCount < adsShowCount) StartSequence(ToGameCol());
    else StartSequence(ToGameCol_Ads());
}

// Takes 0.1 + 0.25 + 0.25 = 0.6 seconds from the tap to the load. The mode is read at the end by
// GoSecne, so the record's value at that moment decides the scene.
engine::Sequence MainManager_Title::ToGameCol() {
    if (_ClearEffectEmitter) _ClearEffectEmitter->End();
    PlaySound(SoundEnum::SE_CreateBullet_Red);
    if (CanvasTitle* canvas = Canvas(); canvas && canvas->m_StartLogoGroup) canvas->m_StartLogoGroup->fadeOut(0.1f);
    co_await engine::WaitForRealTime{0.1f};
    // The start effect of the start group plays here once the game has one.
    SetShown(_StartEffectGroup, true);
    co_await engine::WaitForRealTime{0.25f};
    FadeCurtain(true, 0.25f);
    co_await engine::WaitForRealTime{0.25f};
    GoSecne();
}

engine::Sequence MainManager_Title::ToGameCol_Ads() {
    // Waits for the ad sequence to finish before the start sound and effects begin, then continues
    // exactly like a start without an ad.
    co_await AdsManager::ShowInterstitialCol(m_Takeover);
    co_await ToGameCol();
}

void MainManager_Title::LoadOrStay(const char* scene) {
    // On success there is nothing to undo. The lines below reverse what the leaving sequences did:
    // they open the curtain, bring back the start logo and release the lock.
    if (engine::SceneManager::LoadScene(scene)) return;
    // The load said why in the log; the player gets the title back.
    FadeCurtain(false, 0.3f);
    if (CanvasTitle* canvas = Canvas(); canvas && canvas->m_StartLogoGroup) {
        canvas->m_StartLogoGroup->fadeIn(0.3f);
        canvas->m_StartLogoGroup->unlockUI();
    }
    UIManager_Title::Unlock();
}

void MainManager_Title::GoSecne() { LoadOrStay(SceneForMode(SelectedMode())); }

// Takes the lock itself, unlike ToGame and ToPreview, which start their sequences without touching
// it.
void MainManager_Title::ToTutorial() {
    if (m_Takeover) m_Takeover->StartGameCountReset();
    UIManager_Title::Lock();
    StartSequence(ToTutorialCol());
}

engine::Sequence MainManager_Title::ToTutorialCol() {
    PlaySound(SoundEnum::SE_CreateBullet_Red);
    FadeCurtain(true, 0.25f);
    co_await engine::WaitForRealTime{0.25f};
    LoadOrStay("Tutorial");
}

// The title's objects do not outlive the scene change, so the list position is stored in the
// takeover; initTitle_BackEffect reads it on return.
void MainManager_Title::ToPreview() {
    if (CanvasTitle* canvas = Canvas(); canvas && canvas->m_EffectGroup && m_Takeover)
        m_Takeover->PreviewRect = canvas->m_EffectGroup->ListPosition();
    StartSequence(ToPreviewCol());
}

engine::Sequence MainManager_Title::ToPreviewCol() {
    FadeCurtain(true, 0.25f);
    // As long as the fade, so the load starts once the screen is covered.
    co_await engine::WaitForRealTime{0.25f};
    LoadOrStay("Preview");
}

void MainManager_Title::ToPuzzleSelect() {
    if (!Canvas() || !Canvas()->m_PuzzleGroup) {
        // A layout without the stage list: the tap only says so.
        static bool logged = false;
        // The flag is static, so repeated taps add one line to the log per run.
        if (!logged) engine::Log::Info("title: this title layout has no puzzle stage list");
        logged = true;
        return;
    }
    SetShown(&CanvasTitle::m_PuzzleGroup, true);
    UIManager_Title::Unlock();
    PlaySound(SoundEnum::SE_CreateBullet_Red);
    StartLogo(false);
}

// PuzzleGroup::clickBack locks the title before calling this; the unlock here ends that lock.
void MainManager_Title::BackPuzzleSelect() {
    SetShown(&CanvasTitle::m_PuzzleGroup, false);
    UIManager_Title::Unlock();
    StartLogo(true);
}

void MainManager_Title::ToConfig() {
    StartLogo(false);
    SetShown(&CanvasTitle::m_ConfigGroup, true);
    UIManager_Title::Unlock();
}

void MainManager_Title::BackConfig() {
    StartLogo(true);
    SetShown(&CanvasTitle::m_ConfigGroup, false);
    UIManager_Title::Unlock();
}

void MainManager_Title::ToMedal() {
    StartLogo(false);
    SetShown(&CanvasTitle::m_MedalGroup, true);
    UIManager_Title::Unlock();
}

void MainManager_Title::BackMedal() {
    StartLogo(true);
    SetShown(&CanvasTitle::m_MedalGroup, false);
    UIManager_Title::Unlock();
}

void MainManager_Title::ToRule() {
    SetShown(&CanvasTitle::m_RuleGroup, true);
    UIManager_Title::Unlock();
    StartLogo(false);
}

void MainManager_Title::BackRule() {
    SetShown(&CanvasTitle::m_RuleGroup, false);
    UIManager_Title::Unlock();
    StartLogo(true);
}

void MainManager_Title::ToEffect() {
    StartLogo(false);
    SetShown(&CanvasTitle::m_EffectGroup, true);
    UIManager_Title::Unlock();
}

void MainManager_Title::BackEffect() {
    StartLogo(true);
    SetShown(&CanvasTitle::m_EffectGroup, false);
    UIManager_Title::Unlock();
}

void MainManager_Title::ShowEndGame() {
    StartLogo(false);
    SetShown(&CanvasTitle::m_EndGameGroup, true);
}

void MainManager_Title::BackEndGame() {
    StartLogo(true);
    SetShown(&CanvasTitle::m_EndGameGroup, false);
    UIManager_Title::Unlock();
}

// Num indexes both the medal catalog and the record's paid flags. It must fit both, otherwise the
// method returns before locking or changing anything.
void MainManager_Title::GetCoinMedal(int Num) {
    PlayerData* record = Record();
    const std::vector<MedalData>& medals = medal_record::Medals();
    if (!record || Num < 0 || static_cast<std::size_t>(Num) >= medals.size() ||
        !medal_record::HasSlot(record->MedalGetCoinArray, Num))
        return;
    UIManager_Title::Lock();
    const int coins = medals[static_cast<std::size_t>(Num)].GetCoin;
    AddCoin(coins);
    // The coins and the paid mark are both set before SaveRecord, so one save holds the two
    // together.
    record->MedalGetCoinArray[static_cast<std::size_t>(Num)] = 1;
    SceneServices::SaveRecord();
    CanvasTitle* canvas = Canvas();
    // Refreshed after the mark is set, so the nodes are updated from the new state.
    if (canvas && canvas->m_MedalGroup) canvas->m_MedalGroup->UpdateNode();
    if (canvas && canvas->m_GetMedalCoinGroup) canvas->m_GetMedalCoinGroup->Show(coins);
    // Without a notice nothing would unlock the title.
    else UIManager_Title::Unlock();
}

void MainManager_Title::Share() {
    CanvasTitle* canvas = Canvas();
    StartSequence(ShareThenRestore(canvas ? canvas->m_MedalGroup : nullptr, &MedalGroup::EndSSUI_Medal));
}

void MainManager_Title::ToRanking() {
    CanvasTitle* canvas = Canvas();
    OpenRanking(canvas ? canvas->m_RankingGroup.Get() : nullptr);
}

void MainManager_Title::ToRanking_Quick() {
    CanvasTitle* canvas = Canvas();
    OpenRanking(canvas ? canvas->m_RankingGroup_Quick.Get() : nullptr);
}

// The name check comes before the panel check, so a player without a confirmed name gets the name
// panel even in a layout that lacks this ranking panel. With no record the name step is skipped.
void MainManager_Title::OpenRanking(RankingGroup* panel) {
    UIManager_Title::Lock();
    StartLogo(false);
    const PlayerData* record = Record();
    if (record && record->FirstSetName == 0) {
        ToSetName();
        return;
    }
    if (!panel) {
        // A layout without the panel leaves the player on the start screen.
        StartLogo(true);
        UIManager_Title::Unlock();
        return;
    }
    // The panel is prepared by Set while still hidden, and its data is requested once it is
    // active.
    panel->Set();
    panel->GetGameObject().SetActive(true);
    panel->LoadData();
}

void MainManager_Title::ToSetName() {
    CanvasTitle* canvas = Canvas();
    if (canvas && canvas->m_SetRankingNameGroup) canvas->m_SetRankingNameGroup->Set();
    SetShown(&CanvasTitle::m_SetRankingNameGroup, true);
    StartLogo(false);
    // Also releases the lock taken by OpenRanking when that method diverts here.
    UIManager_Title::Unlock();
}

void MainManager_Title::CloseRanking() {
    CanvasTitle* canvas = Canvas();
    CloseRankingPanel(canvas ? canvas->m_RankingGroup.Get() : nullptr);
}

void MainManager_Title::CloseRanking_Quick() {
    CanvasTitle* canvas = Canvas();
    CloseRankingPanel(canvas ? canvas->m_RankingGroup_Quick.Get() : nullptr);
}

// A null panel is fine: the start logo still comes back and the title ends up unlocked.
void MainManager_Title::CloseRankingPanel(RankingGroup* panel) {
    UIManager_Title::Lock();
    if (panel) panel->GetGameObject().SetActive(false);
    UIManager_Title::Unlock();
    StartLogo(true);
}

void MainManager_Title::CloseSetName_ChangeName() {
    SetShown(&CanvasTitle::m_SetRankingNameGroup, false);
    UIManager_Title::Unlock();
    StartLogo(true);
}

void MainManager_Title::CloseSetName_ChangeName_ToRanking() {
    UIManager_Title::Lock();
    SetShown(&CanvasTitle::m_SetRankingNameGroup, false);
    // Goes through OpenRanking, which tests FirstSetName again. The confirmed name must be in the
    // record by now, or the name panel opens once more.
    ToRanking();
}

void MainManager_Title::CloseSetName_ChangeName_ToRanking_Quick() {
    UIManager_Title::Lock();
    SetShown(&CanvasTitle::m_SetRankingNameGroup, false);
    ToRanking_Quick();
}

void MainManager_Title::Share_Ranking() {
    CanvasTitle* canvas = Canvas();
    // The raw pointer is wrapped in a Ref explicitly so that the template can deduce RankingGroup
    // as the panel type.
    StartSequence(ShareThenRestore(engine::Ref<RankingGroup>(canvas ? canvas->m_RankingGroup.Get() : nullptr), &RankingGroup::EndSSUI));
}

void MainManager_Title::Share_Ranking_Quick() {
    CanvasTitle* canvas = Canvas();
    StartSequence(
        ShareThenRestore(engine::Ref<RankingGroup>(canvas ? canvas->m_RankingGroup_Quick.Get() : nullptr), &RankingGroup::EndSSUI));
}

void MainManager_Title::Share_PS() {
    CanvasTitle* canvas = Canvas();
    StartSequence(ShareThenRestore(canvas ? canvas->m_PuzzleGroup : nullptr, &PuzzleGroup::EndSSUI_PS));
}

void MainManager_Title::OnDestroy() {
    // A newer title controller may already have registered itself; clearing without this test
    // would drop its reference.
    if (Instance.Get() == this) Instance = nullptr;
}

// The base fields are visited first. _ClearEffectEmitter and _StartEffectGroup are left out
// because CreateEffects fills them at run time.
void MainManager_Title::Reflect(engine::FieldVisitor& v) {
    MainManager::Reflect(v);
    ENGINE_FIELD(v, UIManagerObj);
    ENGINE_FIELD(v, ClearEffectEmitterObj);
    ENGINE_FIELD(v, StartEffectGroupObj);
    ENGINE_FIELD(v, QuickEffectObj);
    ENGINE_FIELD(v, PuzzleEffectObj);
}
