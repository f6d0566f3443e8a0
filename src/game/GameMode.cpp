#include "game/GameMode.h"

#include "game/ArcadeMode.h"
#include "game/MainManager_Game.h"
#include "game/QuickMode.h"

std::unique_ptr<GameMode> GameMode::For(MainManager_Game& controller) {
    // The preview, tutorial and puzzle start-ups bring modes of their own.
    if (controller.previewMode || controller.tutorialMode) return nullptr;
    switch (controller.CURRENT_GAME_TYPE) {
        case GAME_TYPE::Quick: return std::make_unique<QuickMode>(controller);
        case GAME_TYPE::Puzzle: return nullptr;
        default: return std::make_unique<ArcadeMode>(controller);
    }
}
