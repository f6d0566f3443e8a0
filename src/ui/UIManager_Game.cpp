/*
 * Registers the manager, builds its canvas and keeps LockFlag in step with it, even without a
 * canvas.
 */
#include "ui/UIManager_Game.h"

#include "ui/SceneCanvas.h"

void UIManager_Game::init() {
    LockFlag = false;
    Register();
    initUI();
}

void UIManager_Game::initUI() {
    // The leading :: names the class, which the member of the same name hides here.
    m_CanvasGame = BuildSceneCanvas<::CanvasGame>(CanvasGame, INST_CanvasGame, "UIManager_Game");
}

void UIManager_Game::lockUI() {
    if (m_CanvasGame) m_CanvasGame->lockUI();
    LockFlag = true;
}

void UIManager_Game::unlockUI() {
    if (m_CanvasGame) m_CanvasGame->unlockUI();
    LockFlag = false;
}

void UIManager_Game::Reflect(engine::FieldVisitor& v) {
    ENGINE_FIELD(v, CanvasGame);
    ENGINE_FIELD(v, CanvasGame_World);
}
