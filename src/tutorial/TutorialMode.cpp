/*
 * Launching only starts the tutorial through the controller; both coroutines end without a wait.
 */
#include "tutorial/TutorialMode.h"

#include "game/MainManager_Game.h"

void TutorialMode::Launch() { controller_.initTutorial(); }

engine::Sequence TutorialMode::StageStartCol() { co_return; }

engine::Sequence TutorialMode::GameoverCol() { co_return; }
