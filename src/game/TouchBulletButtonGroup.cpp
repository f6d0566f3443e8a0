/*
 * Turns a touch or a colour key into a shot and shows the reload on the button. Both inputs meet
 * in Touch, which takes the puzzle or the reload path as init decided. The colour's entry in the
 * shot manager's CoolTimeList is the shared state: click needs it Active, AfterShot changes it,
 * and Update compares it with the last frame to switch the overlay. init has to run first, since
 * without its trigger no touch or key is taken.
 */
#include "game/TouchBulletButtonGroup.h"

#include "core/ObjectPool.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasGroup.h"
#include "game/GameManager.h"
#include "game/KeyboardPlay.h"
#include "game/MainManager_Game.h"
#include "game/SceneServices.h"
#include "save/Takeover.h"
#include "script/TypeText.h"
#include "ui/UIManager_Game.h"

namespace {

using SceneServices::Shots;

// Whether a touch reaches the object: its groups let touches through and react to them.
bool Touchable(const engine::GameObject& object) {
    const engine::CanvasGroup::State state = engine::CanvasGroup::StateOf(object);
    return state.interactable && state.blocksRaycasts;
}

// Ids other than 1 and 2 fall to blue. click never gets here with an id outside 1 to 3, as Entry
// is null for it; clickPuzzle does not ask for Entry.
BulletColors ColorOf(std::int32_t colorId) {
    switch (colorId) {
        case 1: return BulletColors::Red;
        case 2: return BulletColors::Green;
        default: return BulletColors::Blue;
    }
}

}  // namespace

void TouchBulletButtonGroup::init() {
    initCanvasGroup();
    engine::GameObject& target = m_button ? m_button->GetGameObject() : GetGameObject();
    buttonTrigger = target.GetComponent<engine::EventTrigger>();
    // A trigger already on the object is reused, and one is added only when there is none.
    if (!buttonTrigger) buttonTrigger = &target.AddComponent<engine::EventTrigger>();
    const MainManager_Game* controller = MainManager_Game::Instance.Get();
    const bool puzzle = controller && controller->CURRENT_GAME_TYPE == GAME_TYPE::Puzzle;
    // The listener holds a Ref and tests it before use, so a touch does nothing once the Ref reads
    // as null.
    const engine::Ref<TouchBulletButtonGroup> self = this;
    buttonTrigger->AddListener(TouchEvent(), [self](engine::PointerEventData& data) {
        if (self) self->Touch(data);
    });
    // The mode is read once here; a later change of the game type does not reach Touch until init
    // runs again.
    puzzle_ = puzzle;
    if (fill) fill->SetFillAmount(1.0f);
    if (fillObj) fillObj->SetActive(false);
    // Matches the ready look set above. If the colour is in fact reloading, the next Update sees
    // true against false and switches the overlay on.
    BeforeActive = true;
    m_canvasgroup->interactable = true;
}

engine::Vector3 TouchBulletButtonGroup::TouchPoint(engine::Vector2 screen) {
    const engine::Camera* camera = engine::Camera::Main();
    // Without a camera the shot point is the origin, as it is below when no point on the plane is
    // found.
    if (!camera) return {};
    // The shot starts on the field plane exactly under the finger, wherever the camera stands.
    return camera->ScreenPointOnPlaneZ(screen, 0).value_or(engine::Vector3{});
}

PlayerCoolTimeClass* TouchBulletButtonGroup::Entry() const {
    GameManager* shots = Shots();
    // The test against 1 comes before the cast, because a negative id would turn into a huge
    // unsigned number. Ids 1, 2 and 3 give the entries 0, 1 and 2.
    if (!shots || ColorId < 1 || static_cast<std::size_t>(ColorId) > shots->CoolTimeList.size()) return nullptr;
    return &shots->CoolTimeList[static_cast<std::size_t>(ColorId - 1)];
}

void TouchBulletButtonGroup::Fire(engine::Vector3 position) const {
    if (GameManager* shots = Shots()) shots->OrderColorShot(ColorOf(ColorId), position);
}

void TouchBulletButtonGroup::click(engine::PointerEventData& data) {
    const MainManager_Game* controller = MainManager_Game::Instance.Get();
    PlayerCoolTimeClass* entry = Entry();
    if (!controller || !controller->GameCheck() || !entry || !entry->Active) return;
    // Takes the position where the press began, so in a variant that fires on a click, a finger
    // that slid still shoots from where it went down.
    Fire(TouchPoint(data.pressPosition));
    AfterShot(*entry);
}

// Counts the colours already reloading while this one is still Active, so it does not count
// itself; Active must be cleared after the loop. With a base of 2 s and both other colours
// reloading, the reload lasts 2 * (1 + 2) = 6 s; with none it lasts 2 s. The entry has to come
// from Entry, which guarantees the shot manager used here without a check.
void TouchBulletButtonGroup::AfterShot(PlayerCoolTimeClass& entry) {
    int reloading = 0;
    for (const PlayerCoolTimeClass& other : Shots()->CoolTimeList)
        if (!other.Active) ++reloading;
    entry.PracticalCoolTime = entry.CoolTime * static_cast<float>(1 + reloading);
    entry.Active = false;
    if (Takeover::instance) Takeover::instance->CurrentShotCount += 1;
}

void TouchBulletButtonGroup::clickPuzzle(engine::PointerEventData& data) {
    GameManager* shots = Shots();
    MainManager_Game* controller = MainManager_Game::Instance.Get();
    if (!shots || !controller || !shots->PuzzleShotCheck()) return;
    Fire(TouchPoint(data.pressPosition));
    // TouchBulletGroup watches this counter to refresh the number of shots left.
    controller->CurrentShotCount += 1;
    controller->TurnShotFlag = true;
    // The puzzle stage logic unlocks once the shot is resolved.
    if (UIManager_Game* ui = UIManager_Game::Find()) ui->lockUI();
}

void TouchBulletButtonGroup::shot(engine::Vector3 position) {
    if (Bullet) ObjectPool::instance().GetGameObject(*Bullet, position, engine::Quaternion::Identity());
}

// Leaves PracticalCoolTime untouched, so the variants that reload this way measure their gauge
// with BaseGauge instead.
void TouchBulletButtonGroup::ReloadWithoutPenalty(PlayerCoolTimeClass& entry) { entry.Active = false; }

// A base of 0 or less reads as a full gauge and avoids the division; 1.5 s into a base of 2 s
// gives 0.75.
float TouchBulletButtonGroup::BaseGauge(const PlayerCoolTimeClass& entry) {
    return entry.CoolTime > 0 ? entry.CurrentCoolTime / entry.CoolTime : 1.0f;
}

void TouchBulletButtonGroup::ShowSceneMessage() {
    if (!m_typeText) return;
    m_typeText->GetGameObject().SetActive(true);
    m_typeText->Show();
}

// Measures against the length with the penalty: 3 s into a 6 s reload shows 0.5.
float TouchBulletButtonGroup::Gauge(const PlayerCoolTimeClass& entry) const {
    return entry.PracticalCoolTime > 0 ? entry.CurrentCoolTime / entry.PracticalCoolTime : 1.0f;
}

void TouchBulletButtonGroup::ShowReloadMessage() {
    if (!m_typeText) return;
    m_typeText->SetText("Rebuilding...");
    m_typeText->GetGameObject().SetActive(true);
    m_typeText->Show();
}

void TouchBulletButtonGroup::Touch(engine::PointerEventData& data) {
    if (puzzle_) clickPuzzle(data);
    else click(data);
}

bool TouchBulletButtonGroup::TakesTouches() const {
    return buttonTrigger && !UIManager_Game::Locked() && Touchable(buttonTrigger->GetGameObject());
}

void TouchBulletButtonGroup::Update() {
    // A colour key is a touch on this button at the chosen lane; a locked or hidden UI takes no touch.
    // Most frames have no key going down, and then there is nothing to ask.
    if (engine::Input::AnyKeyDown() && TakesTouches()) {
        if (const std::optional<engine::Vector2> press = KeyboardPlay::Of(GetWorld()).PressFor(*this)) {
            engine::PointerEventData data;
            // The shot paths read pressPosition, so a key press must fill it just as a finger
            // would.
            data.position = data.pressPosition = *press;
            Touch(data);
        }
    }
    // Fetched after the key is handled, so a shot fired by key switches the button to reloading in
    // this same frame.
    const PlayerCoolTimeClass* entry = Entry();
    if (!entry) return;
    if (!entry->Active && fill) fill->SetFillAmount(Gauge(*entry));
    // Acts only on a change, so the message starts once per reload and is not restarted each
    // frame. BeforeActive is therefore stored at the end, after the comparison.
    if (entry->Active != BeforeActive) {
        if (entry->Active) {
            if (m_button) m_button->interactable = true;
            if (fillObj) fillObj->SetActive(false);
            if (m_typeText) m_typeText->GetGameObject().SetActive(false);
        } else {
            if (m_button) m_button->interactable = false;
            if (fillObj) fillObj->SetActive(true);
            ShowReloadMessage();
        }
    }
    UpdateExtra(*entry);
    BeforeActive = entry->Active;
}

void TouchBulletButtonGroup::Reflect(engine::FieldVisitor& v) {
    ExtendUI_CanvasGroup::Reflect(v);
    ENGINE_FIELD(v, ColorId);
    ENGINE_FIELD(v, Bullet);
    ENGINE_FIELD(v, fillObj);
    ENGINE_FIELD(v, fill);
    ENGINE_FIELD(v, m_button);
    ENGINE_FIELD(v, m_typeText);
}
