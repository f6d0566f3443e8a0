/*
 * Keeps one palette button in step with the controller's SelectedNum, where 0 means that nothing
 * is selected. A click changes only that shared number; each node compares it with the value it
 * last saw in Update and repaints itself on a change. That way the node that loses the selection
 * is repainted too, without the nodes knowing of one another.
 */
#include "puzzle/EditNode.h"

#include "game/MainManager_Game.h"
#include "ui/UIManager_Game.h"
#include "ui/UISounds.h"

namespace {

int Selected() {
    const MainManager_Game* controller = MainManager_Game::Instance.Get();
    return controller ? controller->SelectedNum : 0;
}

}  // namespace

void EditNode::init(int num) {
    Num = num;
    initCanvasGroup();
    GetTransform().SetLocalScale({1, 1, 1});
    buttonTrigger = AddClick(&GetGameObject(), [](ExtendUI_CanvasGroup& p, engine::PointerEventData& d) {
        static_cast<EditNode&>(p).click(&d);
    });
    if (!_Image) _Image = GetComponent<engine::Image>();
    Tint();
    // Remembers the value just painted, so the first Update does not tint again without a change.
    beforeNum = Selected();
}

void EditNode::Tint() {
    if (Num == Selected()) on();
    else off();
}

void EditNode::on() {
    if (_Image) _Image->color = onColor;
}

void EditNode::off() {
    if (_Image) _Image->color = offColor;
}

void EditNode::Update() {
    const int selected = Selected();
    if (selected != beforeNum) Tint();
    beforeNum = selected;
}

void EditNode::click(engine::PointerEventData*) {
    MainManager_Game* controller = MainManager_Game::Instance.Get();
    if (UIManager_Game::Locked() || !controller) return;
    // With Num at 3, a selection of 1 becomes 3, and a selection of 3 becomes 0.
    controller->SelectedNum = controller->SelectedNum == Num ? 0 : Num;
    ui_sounds::Click();
}

void EditNode::Reflect(engine::FieldVisitor& v) {
    ExtendUI_CanvasGroup::Reflect(v);
    ENGINE_FIELD(v, offColor);
    ENGINE_FIELD(v, onColor);
    ENGINE_FIELD(v, Num);
    ENGINE_FIELD(v, _Image);
    ENGINE_FIELD(v, NameText);
}
