/*
 * Puts the tutorial's words into their starting state, from which the tutorial script brings them
 * up one at a time.
 */
#include "tutorial/TutorialMessageGroup.h"

#include "script/TypeText.h"
#include "ui/PanelSetup.h"

void TutorialMessageGroup::init() {
    initCanvasGroup();
    for (const engine::Ref<TypeText>* message : {&WelcomeMessage, &ZintraExplode, &LetsPlay})
        panel_setup::SetShown(*message, false);
    // Lessons are made transparent rather than hidden, since the script later changes only their
    // alpha, while it activates a typed message before showing it.
    for (const engine::Ref<ExtendUI_CanvasGroup>* lesson : {&RBGroup, &BGGroup, &RGGroup}) {
        if (!*lesson) continue;
        (*lesson)->initCanvasGroup();
        (*lesson)->setCanvasAlpha(0);
    }
}

void TutorialMessageGroup::Reflect(engine::FieldVisitor& v) {
    ExtendUI_CanvasGroup::Reflect(v);
    ENGINE_FIELD(v, WelcomeMessage);
    ENGINE_FIELD(v, RBGroup);
    ENGINE_FIELD(v, BGGroup);
    ENGINE_FIELD(v, RBTexts);
    ENGINE_FIELD(v, RGGroup);
    ENGINE_FIELD(v, ZintraExplode);
    ENGINE_FIELD(v, LetsPlay);
}
