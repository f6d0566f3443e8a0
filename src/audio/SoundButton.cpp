/*
 * Switches the game's sound on and off with a click, unless the UI of the button's scene is
 * locked. init adds the click listener and applies the current state; after that a click goes
 * through SetSound to Apply, which brings the sprite, the sound manager's volumes and the player
 * record into step. IsOn reads the record back, so a toggle starts from what it holds.
 */
#include "audio/SoundButton.h"

#include "audio/SoundManager.h"
#include "core/OstraMaker2D.h"
#include "engine/ui/Image.h"
#include "save/PlayerData.h"
#include "ui/UIManager_Game.h"
#include "ui/UIManager_Title.h"

namespace {

// Whether the UI of the scene the button is in is locked.
bool Locked(const engine::GameObject& button) {
    // A UI manager counts only if its object is in the button's own scene; with neither there, the
    // button is not locked.
    const engine::Scene* scene = button.GetScene();
    if (const UIManager_Title* ui = UIManager_Title::Find(); ui && ui->GetGameObject().GetScene() == scene)
        return ui->LockFlag;
    if (const UIManager_Game* ui = UIManager_Game::Find(); ui && ui->GetGameObject().GetScene() == scene)
        return ui->LockFlag;
    return false;
}

}  // namespace

void SoundButton::init() {
    initCanvasGroup();
    engine::GameObject& target = SoundButtonObj ? *SoundButtonObj : GetGameObject();
    buttonTrigger = &target.AddComponent<engine::EventTrigger>();
    // The listener tests this reference first, so a click that comes after the button is gone does
    // nothing.
    const engine::Ref<SoundButton> self = this;
    Ostra::Utility::OstraMaker2D::AddEventTriggerListener(*buttonTrigger, engine::EventTriggerType::PointerClick,
                                                          [self](engine::PointerEventData& data) {
                                                              if (self) self->click(data);
                                                          });
    initSound();
}

void SoundButton::initSound() { Apply(IsOn()); }

void SoundButton::SetSound() { Apply(!IsOn()); }

bool SoundButton::IsOn() const {
    const PlayerData* record = SoundManager::PlayerRecord();
    // Only a stored value of exactly 1 counts as on; on_ stands in while there is no record.
    return record ? record->SoundSEVol == 1 : on_;
}

void SoundButton::Apply(bool on) {
    on_ = on;
    if (SoundButtonObj)
        if (engine::Image* image = SoundButtonObj->GetComponent<engine::Image>())
            image->sprite = on ? OnSoundSprite : OffSoundSprite;
    if (SoundManager* sound = SoundManager::Find()) sound->changeVolume(on ? 1.0f : 0.0f, on ? 1.0f : 0.0f);
    if (PlayerData* record = SoundManager::PlayerRecord()) {
        record->SoundSEVol = on ? 1 : 0;
        record->SoundBGMVol = 0;
    }
}

void SoundButton::click(engine::PointerEventData&) {
    if (!Locked(GetGameObject())) SetSound();
}

void SoundButton::Reflect(engine::FieldVisitor& v) {
    ExtendUI_CanvasGroup::Reflect(v);
    ENGINE_FIELD(v, SoundButtonObj);
    ENGINE_FIELD(v, OnSoundSprite);
    ENGINE_FIELD(v, OffSoundSprite);
}
