#include "ui/UIManager_Title.h"

#include "engine/core/Log.h"

void UIManager_Title::init() {
    LockFlag = false;
    Register();
    initUI();
}

void UIManager_Title::initUI() {
    if (!CanvasTitle) {
        engine::Log::Error("UIManager_Title: the canvas template is not set");
        return;
    }
    engine::GameObject& canvas = engine::Instantiate(*CanvasTitle);
    canvas.SetName(CanvasTitle->Name());
    INST_CanvasTitle = &canvas;
    m_CanvasTitle = canvas.GetComponent<::CanvasTitle>();
    if (m_CanvasTitle) m_CanvasTitle->init();
    else engine::Log::Error("UIManager_Title: the canvas template has no CanvasTitle component");
}

void UIManager_Title::lockUI() {
    if (m_CanvasTitle) m_CanvasTitle->lockUI();
    LockFlag = true;
}

void UIManager_Title::unlockUI() {
    if (m_CanvasTitle) m_CanvasTitle->unlockUI();
    LockFlag = false;
}

void UIManager_Title::Reflect(engine::FieldVisitor& v) {
    ENGINE_FIELD(v, CanvasTitle);
}
