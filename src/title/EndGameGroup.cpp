#include "title/EndGameGroup.h"

#include "engine/app/Application.h"
#include "save/SaveManager.h"
#include "title/MainManager_Title.h"
#include "ui/UIManager_Title.h"
#include "ui/UISounds.h"

void EndGameGroup::init() {
    initCanvasGroup();
    buttonTrigger_Back = AddClick(buttonObj_Back.Get(), [](ExtendUI_CanvasGroup& p, engine::PointerEventData& d) {
        static_cast<EndGameGroup&>(p).click_back(&d);
    });
    buttonTrigger_End = AddClick(buttonObj_End.Get(), [](ExtendUI_CanvasGroup& p, engine::PointerEventData& d) {
        static_cast<EndGameGroup&>(p).click_end(&d);
    });
}

void EndGameGroup::click_back(engine::PointerEventData*) {
    MainManager_Title* controller = MainManager_Title::Instance.Get();
    if (UIManager_Title::Locked() || !controller) return;
    ui_sounds::Click();
    controller->BackEndGame();
}

void EndGameGroup::click_end(engine::PointerEventData*) {
    if (UIManager_Title::Locked()) return;
    // The dialog promises that the progress is kept: what changed since the last save point (an
    // equipped skin, a switched shot skin, the chosen mode) is written before the game goes.
    if (SaveManager* save = SaveManager::Find()) save->save();
    // A desktop game has no background running to turn off; the loop stops after this frame.
    engine::Application::Quit();
}

void EndGameGroup::Reflect(engine::FieldVisitor& v) {
    ExtendUI_CanvasGroup::Reflect(v);
    ENGINE_FIELD(v, buttonObj_Back);
    ENGINE_FIELD(v, buttonObj_End);
}
