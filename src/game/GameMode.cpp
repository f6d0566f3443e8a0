/*
 * Picks the mode object of a scene: the preview flag wins over the tutorial flag, and both win
 * over the game type. A type other than Quick or Puzzle gets ArcadeMode, so For never returns
 * null.
 */
#include "game/GameMode.h"

#include "game/ArcadeMode.h"
#include "game/MainManager_Game.h"
#include "game/PuzzleMode.h"
#include "game/QuickMode.h"
#include "preview/PreviewMode.h"
#include "tutorial/TutorialMode.h"

std::unique_ptr<GameMode> GameMode::For(MainManager_Game& controller) {
    if (controller.previewMode) return std::make_unique<PreviewMode>(controller);
    if (controller.tutorialMode) return std::make_unique<TutorialMode>(controller);
    switch (controller.CURRENT_GAME_TYPE) {
        case GAME_TYPE::Quick: return std::make_unique<QuickMode>(controller);
        case GAME_TYPE::Puzzle: return std::make_unique<PuzzleMode>(controller);
        default: return std::make_unique<ArcadeMode>(controller);
    }
}

void GameMode::Launch() { controller_.initGame(); }
