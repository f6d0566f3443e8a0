#include "ui/UIManager_Game.h"

#include "engine/core/Log.h"

void UIManager_Game::init() {
    LockFlag = false;
    Register();
    initUI();
}

void UIManager_Game::initUI() {
    if (!CanvasGame) {
        engine::Log::Error("UIManager_Game: the canvas template is not set");
        return;
    }
    engine::GameObject& canvas = engine::Instantiate(*CanvasGame);
    canvas.SetName(CanvasGame->Name());
    INST_CanvasGame = &canvas;
    m_CanvasGame = canvas.GetComponent<::CanvasGame>();
    if (m_CanvasGame) m_CanvasGame->init();
    else engine::Log::Error("UIManager_Game: the canvas template has no CanvasGame component");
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
