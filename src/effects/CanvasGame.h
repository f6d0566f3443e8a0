// The game scene's canvas; its init prepares the canvas and every game panel beneath it.
#pragma once

#include "ui/ExtendUI_Canvas.h"

class CanvasGame : public ExtendUI_Canvas {
    ENGINE_COMPONENT(CanvasGame)

    virtual void init() { initCanvas(); }
};
