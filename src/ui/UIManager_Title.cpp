/*
 * Registers the manager, builds its canvas and passes the scene lock on to it.
 */
#include "ui/UIManager_Title.h"

#include "ui/SceneCanvas.h"

void UIManager_Title::init() {
    LockFlag = false;
    // Comes before the build, so panels initialised with the canvas can already find this manager.
    Register();
    initUI();
}

void UIManager_Title::initUI() {
    m_CanvasTitle = BuildSceneCanvas<::CanvasTitle>(CanvasTitle, INST_CanvasTitle, "UIManager_Title");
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
