// The game scene's notice that the run unlocked medals: it names them, stays 1.5 s and fades out.
#pragma once

#include "engine/sequence/Sequence.h"
#include "engine/ui/Text.h"
#include "ui/ExtendUI_CanvasGroup.h"

class MedalUnlockGroup : public ExtendUI_CanvasGroup {
    ENGINE_COMPONENT(MedalUnlockGroup)

    // The names of the medals the run unlocked, one a line; none leaves the scene's wording.
    engine::Ref<engine::Text> medalNames;

    void init();
    // Clears the controller's unlockMedal flag and runs the notice.
    void Show();

    void Reflect(engine::FieldVisitor& v) override;

private:
    engine::Sequence ShowSec();
};
