// A plain panel that only fades: its init is the panel base's.
#pragma once

#include "ui/ExtendUI_CanvasGroup.h"

class ExtendUI_FadeGroup : public ExtendUI_CanvasGroup {
    ENGINE_COMPONENT(ExtendUI_FadeGroup)

    void init() { initCanvasGroup(); }
};
