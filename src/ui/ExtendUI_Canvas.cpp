/*
 * Looks up the canvas, points it at the main camera's object, or null without one, then prepares
 * the panel base.
 */
#include "ui/ExtendUI_Canvas.h"

#include "engine/render/Camera.h"

void ExtendUI_Canvas::initCanvas() {
    m_canvas = GetComponent<engine::Canvas>();
    setCamera();
    initCanvasGroup();
}

void ExtendUI_Canvas::setCamera() {
    if (!m_canvas) return;
    engine::Camera* main = engine::Camera::Main();
    m_canvas->worldCamera = main ? &main->GetGameObject() : nullptr;
}
