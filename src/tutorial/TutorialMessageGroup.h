// The tutorial's words on the game canvas: the typed welcome, fusion and closing messages and the three
// lesson panels (red with blue, blue with green, red with green).
#pragma once

#include <vector>

#include "engine/ui/Text.h"
#include "ui/ExtendUI_CanvasGroup.h"

class TypeText;

class TutorialMessageGroup : public ExtendUI_CanvasGroup {
    ENGINE_COMPONENT(TutorialMessageGroup)

    engine::Ref<TypeText> WelcomeMessage;
    engine::Ref<ExtendUI_CanvasGroup> RBGroup;
    engine::Ref<ExtendUI_CanvasGroup> BGGroup;
    // The lesson panels' texts; the layout owns them, no code reads them.
    std::vector<engine::Ref<engine::Text>> RBTexts;
    engine::Ref<ExtendUI_CanvasGroup> RGGroup;
    // About fusions in general, typed before the lessons.
    engine::Ref<TypeText> ZintraExplode;
    // The closing message.
    engine::Ref<TypeText> LetsPlay;

    // Called once by the game canvas: the typed messages hidden, the lesson panels transparent.
    void init();

    void Reflect(engine::FieldVisitor& v) override;
};
