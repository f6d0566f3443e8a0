// The game scene's notice of the coins a run earned: "+ N", faded in, until the scene changes.
#pragma once

#include "engine/ui/Text.h"
#include "ui/ExtendUI_CanvasGroup.h"

class GetCoinGroup : public ExtendUI_CanvasGroup {
    ENGINE_COMPONENT(GetCoinGroup)

    engine::Ref<engine::Text> coin;

    // Invisible until shown.
    void init();
    void Show(int getCoinCount);

    void Reflect(engine::FieldVisitor& v) override;
};
