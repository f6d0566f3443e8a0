// Base of the two scene canvases: the canvas component, its rendering camera and the panel base.
#pragma once

#include "engine/ui/Canvas.h"
#include "ui/ExtendUI_CanvasGroup.h"

class ExtendUI_Canvas : public ExtendUI_CanvasGroup {
    ENGINE_COMPONENT(ExtendUI_Canvas)

    engine::Ref<engine::Canvas> m_canvas;

    virtual void initCanvas();
    // The canvas draws through the scene's main camera.
    virtual void setCamera();
};
