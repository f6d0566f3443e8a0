// One shot button: a touch fires a shot of the button's colour at the touched point of the field, and the button mirrors its colour's reload.
#pragma once

#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/ExtendUI_CanvasGroup.h"

class PlayerCoolTimeClass;
class TypeText;

class TouchBulletButtonGroup : public ExtendUI_CanvasGroup {
    ENGINE_COMPONENT(TouchBulletButtonGroup)

    // Made by init on the button's object.
    engine::Ref<engine::EventTrigger> buttonTrigger;
    // 1 red, 2 green, 3 blue; ColorId - 1 indexes the shot manager's reload list.
    std::int32_t ColorId = 3;
    engine::Ref<engine::GameObject> Bullet;
    // The reload overlay and its gauge (fill 0 to 1 while reloading).
    engine::Ref<engine::GameObject> fillObj;
    engine::Ref<engine::Image> fill;
    // The reload entry's Active as seen last frame.
    bool BeforeActive = true;
    // Not interactable while reloading.
    engine::Ref<engine::Button> m_button;
    // The message over a reloading button, typed out.
    engine::Ref<TypeText> m_typeText;

    virtual ~TouchBulletButtonGroup() = default;

    // Registers the touch handler (pointer-down: the shot leaves when the finger touches) and shows the button ready.
    virtual void init();
    // Arcade, Quick, tutorial and preview: fire when the run is active and the colour is loaded, then reload.
    void click(engine::PointerEventData& data);
    // In the puzzle mode, fire while shots are left; no reloads, every shot locks the UI until the stage resolves it.
    void clickPuzzle(engine::PointerEventData& data);
    // What a touch on the button does (click, or clickPuzzle in the puzzle mode); a colour key of the
    // keyboard comes here too, with the point a touch at the chosen lane would press.
    void Touch(engine::PointerEventData& data);
    // Takes Bullet from the pool at `position`; nothing calls it.
    void shot(engine::Vector3 position);

    // The point of the z = 0 play plane under a touch at `screen` pixels, through the main camera.
    static engine::Vector3 TouchPoint(engine::Vector2 screen);
    // Whether a touch reaches the button now: the game UI is not locked and the button's groups let
    // touches through and react to them.
    bool TakesTouches() const;
    // This button's reload entry, or null without a shot manager or for a ColorId outside 1 to 3.
    PlayerCoolTimeClass* Entry() const;

    void Reflect(engine::FieldVisitor& v) override;

protected:
    void Update() override;

    // What differs between the generic button and the per-colour variants.
    virtual engine::EventTriggerType TouchEvent() const { return engine::EventTriggerType::PointerDown; }
    // After a shot: the reload with the penalty of the colours already reloading, and a counted shot.
    virtual void AfterShot(PlayerCoolTimeClass& entry);
    virtual float Gauge(const PlayerCoolTimeClass& entry) const;
    // The reloading message: "Rebuilding...", typed out.
    virtual void ShowReloadMessage();
    virtual void UpdateExtra(const PlayerCoolTimeClass&) {}
    // Fires this button's colour at `position`.
    void Fire(engine::Vector3 position) const;

    // The per-colour variants' shared behaviour: reload at once without a penalty, a gauge against the
    // base reload, and the scene's own message typed out.
    static void ReloadWithoutPenalty(PlayerCoolTimeClass& entry);
    static float BaseGauge(const PlayerCoolTimeClass& entry);
    void ShowSceneMessage();

private:
    bool puzzle_ = false;
};
