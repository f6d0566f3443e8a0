// The title scene's canvas; its init prepares the canvas and every title panel beneath it.
#pragma once

#include "ui/ExtendUI_Canvas.h"

class CanvasTitle : public ExtendUI_Canvas {
    ENGINE_COMPONENT(CanvasTitle)

    virtual void init() { initCanvas(); }
};
