// The title's mode menu: the Arcade, Quick and Puzzle buttons.
#pragma once

#include <vector>

#include "title/TitleMenuButton.h"
#include "ui/ExtendUI_CanvasGroup.h"

class TitleMenuGroup : public ExtendUI_CanvasGroup {
    ENGINE_COMPONENT(TitleMenuGroup)

    std::vector<engine::Ref<TitleMenuButton>> MenuList;

    void init();
    // Every button shows the stored mode again.
    void UpdateButtons();

    void Reflect(engine::FieldVisitor& v) override;
};
