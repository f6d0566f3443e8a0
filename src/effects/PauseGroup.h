// The pause panel: resume, end the game, and the sound switch; the back key resumes.
#pragma once

#include "audio/SoundButton.h"
#include "engine/ui/Text.h"
#include "ui/ExtendUI_CanvasGroup.h"

class PauseGroup : public ExtendUI_CanvasGroup {
    ENGINE_COMPONENT(PauseGroup)

    engine::Ref<engine::EventTrigger> buttonTrigger_EndPause;
    engine::Ref<engine::GameObject> EndPauseButton;
    engine::Ref<engine::EventTrigger> buttonTrigger_EndGame;
    engine::Ref<engine::GameObject> EndGameButton;
    // The sound switch, and its label that says which way it stands.
    engine::Ref<SoundButton> soundbutton;
    engine::Ref<engine::Text> soundText;

    void init();
    // Only while unlocked and Pause: resumes and saves the player record.
    void click_EndPause(engine::PointerEventData* data);
    // Only while unlocked and Pause: leaves for the title.
    void click_EndGame(engine::PointerEventData* data);
    void UpdateBackKey();

    void Reflect(engine::FieldVisitor& v) override;

protected:
    void Update() override;
};
