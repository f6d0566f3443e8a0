#include "preview/PreviewMode.h"

#include "engine/core/Scene.h"
#include "game/MainManager_Game.h"
#include "save/Takeover.h"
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
    engine::SceneManager::LoadScene("Title");
}
