/*
 * Grants the limit break by setting a counter and a flag on the shot manager, then hides the line.
 */
#include "field/PlayerUnlimitedLine.h"

#include "field/FieldContext.h"
#include "game/GameManager.h"
#include "game/MainManager_Game.h"

void PlayerUnlimitedLine::hitLine(engine::Vector3) {
    GameManager* shots = FieldContext::Shots();
    // The count remains a bar even if the flag is cleared, so a later enemy gets nothing while it
    // is non-zero.
    if (!shots || shots->limitBreakFlag || shots->limitBreakCount != 0) return;
    if (const MainManager_Game* controller = FieldContext::Controller();
        controller && (controller->tutorialMode || controller->previewMode))
        return;
    shots->limitBreakCount = 1;
    shots->limitBreakFlag = true;
    for (std::size_t i = 0; i < memorys.size() && i < 2; ++i)
        if (memorys[i]) memorys[i]->SetActive(false);
}

void PlayerUnlimitedLine::Reflect(engine::FieldVisitor& v) { ENGINE_FIELD(v, memorys); }
