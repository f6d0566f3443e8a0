/*
 * Drives the preview as one sequence: it locks input, fades the curtain, places the wave, plays an
 * effect at each position, then unlocks input and polls the live enemy count until the field is
 * empty. A clear and the back key both leave through PreviewMode::BackToTitleCol. The leaving_
 * flag, shared by Update and the sequence, keeps the back key from being followed by a second
 * return.
 */
#include "preview/PreviewEventObject.h"

#include "core/ObjectPool.h"
#include "core/ScriptableManager.h"
#include "effects/CanvasGame.h"
#include "effects/ParticleManager.h"
#include "engine/input/Input.h"
#include "game/GameManager.h"
#include "game/MainManager_Game.h"
#include "game/SceneServices.h"
#include "preview/PreviewMode.h"
#include "save/Takeover.h"
#include "script/TypeText.h"
#include "ui/ExtendUI_FadeGroup.h"
#include "ui/UIManager_Game.h"

void PreviewEventObject::OnEnable() {
    if (previewStart) return;
    previewStart = true;
    StartSequence(EventCol());
}

void PreviewEventObject::Update() {
    // The key is ignored while the lock is held, as during the opening. leaving_ goes up before
    // the return starts, so EventCol stops polling instead of starting its own.
    if (leaving_ || UIManager_Game::Locked() || !engine::Input::BackKeyDown()) return;
    leaving_ = true;
    StartSequence(PreviewMode::BackToTitleCol());
}

void PreviewEventObject::PlaceWave() {
    SceneServices::PlaySE(SoundEnum::SE_Summon);
    // Stops at the shorter of the two lists, so ten positions would take the first ten entries of
    // kWave. The third position takes kWave[2], template 5; a missing template leaves its place
    // empty.
    for (std::size_t i = 0; i < EnemyPosition.size() && i < std::size(kWave); ++i) {
        const auto index = static_cast<std::size_t>(kWave[i]);
        if (index >= EnemyArray.size() || !EnemyArray[index]) continue;
        ObjectPool::instance().GetGameObject(*EnemyArray[index], EnemyPosition[i], engine::Quaternion::Identity());
    }
}

// The tried skin's shop name, typed in the HUD band where a run shows its level.
void PreviewEventObject::ShowSkinName() {
    CanvasGame* canvas = MainManager_Game::Canvas();
    TypeText* line = canvas ? canvas->m_StageTitleText.Get() : nullptr;
    const ShopDataCatalog* shop = ScriptableManager::CatalogOf(&ScriptableManager::_ShopDataCatalog_Effect);
    if (!line || !shop || !Takeover::instance) return;
    for (const ShopData& item : shop->_ShopDataList) {
        // The first item with the tried skin's id wins; with no match the line stays as it was.
        if (item.ShopId != Takeover::instance->PreviewEffectId) continue;
        line->SetText(item.ShopName);
        line->GetGameObject().SetActive(true);
        line->Show();
        return;
    }
}

engine::Sequence PreviewEventObject::EventCol() {
    UIManager_Game::Lock();
    co_await engine::WaitForRealTime{0.5f};
    // Looked up again after the wait, so no raw pointer to the group is held across it.
    const auto curtain = [] {
        CanvasGame* canvas = MainManager_Game::Canvas();
        return canvas ? canvas->m_FadeGroup.Get() : nullptr;
    };
    if (ExtendUI_FadeGroup* fade = curtain()) fade->fadeOut(0.5f);
    // Outlasts the 0.5 s fade by 0.05 s, so the group is not switched off in mid-fade.
    co_await engine::WaitForRealTime{0.55f};
    if (ExtendUI_FadeGroup* fade = curtain()) fade->GetGameObject().SetActive(false);
    PlaceWave();
    // Covers every position, even one PlaceWave left empty; the short waits start the effects one
    // after another.
    for (const engine::Vector3& position : EnemyPosition) {
        if (ParticleManager* particles = ParticleManager::Find())
            particles->SetStackKey(EffectKeys::Fusion_Rainbow, position);
        co_await engine::WaitForRealTime{0.01f};
    }
    co_await engine::WaitForRealTime{0.5f};
    UIManager_Game::Unlock();
    ShowSkinName();
    // The live count decides, so any enemy left on the field keeps the wave open.
    while (true) {
        const GameManager* shots = SceneServices::Shots();
        const MainManager_Game* controller = SceneServices::Controller();
        // A run that ended on the player line, or the back key, goes back by its own way.
        if (!controller || !controller->GameCheck() || leaving_) co_return;
        // Tested after the exit check, so a field emptied during a return does not start another.
        // A missing shot manager counts as an empty field.
        if (!shots || shots->EnemyCount <= 0) break;
        co_await engine::NextFrame{};
    }
    co_await PreviewMode::BackToTitleCol();
}

void PreviewEventObject::Reflect(engine::FieldVisitor& v) {
    ENGINE_FIELD(v, previewStart);
    ENGINE_FIELD(v, EnemyArray);
    ENGINE_FIELD(v, EnemyPosition);
}
