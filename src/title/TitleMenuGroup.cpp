/*
 * Passes setup and refresh on to the buttons in MenuList, skipping empty entries;
 * TitleMenuButton::click calls the refresh after a mode change.
 */
#include "title/TitleMenuGroup.h"

void TitleMenuGroup::init() {
    initCanvasGroup();
    for (const engine::Ref<TitleMenuButton>& button : MenuList)
        if (button) button->init();
}

void TitleMenuGroup::UpdateButtons() {
    for (const engine::Ref<TitleMenuButton>& button : MenuList)
        if (button) button->UpdateUI();
}

void TitleMenuGroup::Reflect(engine::FieldVisitor& v) {
    ExtendUI_CanvasGroup::Reflect(v);
    ENGINE_FIELD(v, MenuList);
}
