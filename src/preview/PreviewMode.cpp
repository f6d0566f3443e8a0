#include "preview/PreviewMode.h"

#include "effects/CanvasGame.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/MainManager_Game.h"
#include "save/Takeover.h"
#include "ui/ExtendUI_FadeGroup.h"
#include "ui/UIManager_Game.h"

void PreviewMode::Launch() { controller_.initPreview(); }

engine::Sequence PreviewMode::StageStartCol() { co_return; }

// An enemy on the player line ends the preview as a clear does, without the record of a lost run.
engine::Sequence PreviewMode::GameoverCol() { return BackToTitleCol(); }

engine::Sequence PreviewMode::BackToTitleCol() {
    UIManager_Game::Lock();
    co_await engine::WaitForRealTime{0.5f};
    if (MainManager_Game* controller = MainManager_Game::Instance.Get()) controller->CurtainDown();
    co_await engine::WaitForRealTime{0.5f};
    if (Takeover::instance) Takeover::instance->PreviewEnd = true;
    if (engine::SceneManager::LoadScene("Title")) co_return;
    // The load said why in the log; the curtain lifts so that the player is not left in the dark.
    if (Takeover::instance) Takeover::instance->PreviewEnd = false;
    if (CanvasGame* canvas = MainManager_Game::Canvas(); canvas && canvas->m_FadeGroup) canvas->m_FadeGroup->fadeOut(0.3f);
}
