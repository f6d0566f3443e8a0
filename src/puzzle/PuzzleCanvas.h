// The puzzle steps' view of the game canvas: show and hide its panels, when the canvas and the panel exist.
#pragma once

#include <string>

#include "effects/CanvasGame.h"
#include "ui/UIManager_Game.h"

namespace puzzle_canvas {

// The panel of the scene's canvas, or null.
template <class T>
T* Panel(engine::Ref<T> CanvasGame::*panel) {
    CanvasGame* canvas = UIManager_Game::Canvas();
    return canvas ? (canvas->*panel).Get() : nullptr;
}

template <class T>
void SetShown(engine::Ref<T> CanvasGame::*panel, bool shown) {
    if (T* p = Panel(panel)) {
        if constexpr (std::is_same_v<T, engine::GameObject>) p->SetActive(shown);
        else p->GetGameObject().SetActive(shown);
    }
}

// The shots-left line under the shot buttons.
void SetShotCountShown(bool shown);
// The shot buttons with their shots-left line.
void SetShotButtonsShown(bool shown);

// "Level 3" for the zero-based stage 2.
inline std::string StageText(int stageId) { return "Level " + std::to_string(stageId + 1); }

}  // namespace puzzle_canvas
