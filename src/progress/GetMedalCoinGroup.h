// The title's notice of a medal's coins: the count fades in with the buy sound and out again, and the
// title takes touches again once it has gone.
#pragma once

#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/ExtendUI_CanvasGroup.h"

class GetMedalCoinGroup : public ExtendUI_CanvasGroup {
    ENGINE_COMPONENT(GetMedalCoinGroup)

    engine::Ref<engine::Text> coin;
    // The coin drawn before the count; the two stand together in the middle of the panel.
    engine::Ref<engine::RectTransform> icon;

    // Invisible until shown.
    void init();
    // Locks the title UI until the notice has faded out (about 1.1 s at the title's time scale).
    void Show(int getCoinCount);

    void Reflect(engine::FieldVisitor& v) override;

private:
    engine::Sequence ShowCol();
    // Puts the coin and the count, as wide as it is drawn, side by side around the middle.
    void CentreCount();
};
