// The sound switch on the title's settings panel and the pause panel: its picture shows whether sound
// is on, and a tap (while its scene's UI is not locked) turns music and effects on or off together.
#pragma once

#include "engine/ui/EventTrigger.h"
#include "engine/ui/Sprite.h"
#include "ui/ExtendUI_CanvasGroup.h"

class SoundButton : public ExtendUI_CanvasGroup {
    ENGINE_COMPONENT(SoundButton)

    engine::Ref<engine::EventTrigger> buttonTrigger;
    // The button's object; its Image shows OnSoundSprite or OffSoundSprite.
    engine::Ref<engine::GameObject> SoundButtonObj;
    engine::Ref<engine::Sprite> OnSoundSprite;
    engine::Ref<engine::Sprite> OffSoundSprite;

    // Called by the panel that shows the button: sets up the tap, then applies the stored switch.
    void init();
    // The stored switch (the record's SoundSEVol: 1 on, anything else off) to the picture and the
    // mixer levels, and back to the record as 1 or 0.
    void initSound();
    // Toggles the switch. The record is saved by whoever closes the panel.
    void SetSound();
    void click(engine::PointerEventData& data);

    void Reflect(engine::FieldVisitor& v) override;

    // The switch as stored; without a player record, as last set here.
    bool IsOn() const;

private:
    // The picture, the mixer levels and the record for the switch `on`.
    void Apply(bool on);
    bool on_ = true;
};
