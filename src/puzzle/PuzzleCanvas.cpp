/*
 * Shows or hides the shot buttons and their count label, and does nothing when the canvas or the
 * panel is absent.
 */
#include "puzzle/PuzzleCanvas.h"

#include "game/TouchBulletGroup.h"

namespace puzzle_canvas {

void SetShotCountShown(bool shown) {
    if (TouchBulletGroup* buttons = Panel(&CanvasGame::m_TouchBulletGroup); buttons && buttons->CountText)
        buttons->CountText->GetGameObject().SetActive(shown);
}

void SetShotButtonsShown(bool shown) {
    SetShown(&CanvasGame::m_TouchBulletGroup, shown);
    SetShotCountShown(shown);
}

}  // namespace puzzle_canvas
