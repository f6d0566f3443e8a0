/*
 * Runs the pause panel: its two buttons resume or end the game, and the back key takes the same
 * path as the resume button. Both actions go through Paused, which yields a controller only when
 * acting is allowed. Each frame also brings the sound label into line with the switch.
 */
#include "effects/PauseGroup.h"

#include "engine/input/Input.h"
#include "game/MainManager_Game.h"
#include "save/SaveManager.h"
#include "ui/UIManager_Game.h"
#include "ui/UISounds.h"

namespace {

// Joins the lock, controller and status checks in one result, so a handler needs a single null
// test before it clicks or acts.
MainManager_Game* Paused() {
    MainManager_Game* controller = MainManager_Game::Instance.Get();
    if (UIManager_Game::Locked() || !controller || controller->CURRENT_GAME_STATUS != GAME_STATUS::Pause) return nullptr;
    return controller;
}

}  // namespace

void PauseGroup::init() {
    initCanvasGroup();
    buttonTrigger_EndPause = AddClick(EndPauseButton.Get(), [](ExtendUI_CanvasGroup& p, engine::PointerEventData& d) {
        static_cast<PauseGroup&>(p).click_EndPause(&d);
    });
    buttonTrigger_EndGame = AddClick(EndGameButton.Get(), [](ExtendUI_CanvasGroup& p, engine::PointerEventData& d) {
        static_cast<PauseGroup&>(p).click_EndGame(&d);
    });
    if (soundbutton) {
        soundbutton->init();
        soundbutton->GetGameObject().SetActive(true);
    }
}

void PauseGroup::click_EndPause(engine::PointerEventData*) {
    MainManager_Game* controller = Paused();
    if (!controller) return;
    ui_sounds::Click();
    controller->EndPause();
    // Saving comes after EndPause, so the record is written with the game already resumed.
    if (SaveManager* save = SaveManager::Find()) save->save();
}

void PauseGroup::click_EndGame(engine::PointerEventData*) {
    MainManager_Game* controller = Paused();
    if (!controller) return;
    ui_sounds::Click();
    controller->EndGameFromPause();
}

void PauseGroup::Update() {
    // The back key is handled before the early return below, so it works in a layout without the
    // sound switch or label.
    UpdateBackKey();
    if (!soundbutton || !soundText) return;
    const char* label = soundbutton->IsOn() ? "Sound: ON" : "Sound: OFF";
    // The text is assigned only when it differs, which spares a write on every frame.
    if (soundText->text != label) soundText->text = label;
}

void PauseGroup::UpdateBackKey() {
    if (engine::Input::BackKeyDown() && !UIManager_Game::Locked()) click_EndPause(nullptr);
}

void PauseGroup::Reflect(engine::FieldVisitor& v) {
    ExtendUI_CanvasGroup::Reflect(v);
    ENGINE_FIELD(v, EndPauseButton);
    ENGINE_FIELD(v, EndGameButton);
    ENGINE_FIELD(v, soundbutton);
    ENGINE_FIELD(v, soundText);
}
