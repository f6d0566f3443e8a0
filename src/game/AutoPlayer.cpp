#include "game/AutoPlayer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "field/BaseBullet.h"
#include "field/BaseEnemy.h"
#include "field/DOT_Bullet.h"
#include "field/ZintraMaker.h"
#include "game/GameManager.h"
#include "game/KeyboardPlay.h"
#include "game/MainManager_Game.h"
#include "game/TouchBulletButtonGroup.h"
#include "save/Takeover.h"
#include "ui/UIManager_Game.h"

namespace {

// The buttons run red, green, blue as ColorId 1, 2, 3.
constexpr BulletColors kButtonColors[] = {BulletColors::Red, BulletColors::Green, BulletColors::Blue};

int ColorIdOf(BulletColors c) {
    switch (c) {
        case BulletColors::Red: return 1;
        case BulletColors::Green: return 2;
        case BulletColors::Blue: return 3;
        default: return 0;
    }
}

bool IsPrimary(BulletColors c) { return ColorIdOf(c) != 0; }

bool Contains(const std::vector<BulletColors>& set, BulletColors c) {
    return std::find(set.begin(), set.end(), c) != set.end();
}

}  // namespace

AutoPlayer& AutoPlayer::Create(Style style) {
    engine::GameObject& go = engine::GameObject::Create("AutoPlayer");
    engine::DontDestroyOnLoad(go);
    AutoPlayer& player = go.AddComponent<AutoPlayer>();
    player.style = style;
    return player;
}

void AutoPlayer::Awake() {
    // Room for a crowded field, so the lists reach their size once, not in the middle of a run.
    constexpr std::size_t kCrowd = 128;
    enemies_.reserve(kCrowd);
    bullets_.reserve(kCrowd);
    targets_.reserve(kCrowd);
    flying_.reserve(kCrowd);
    buttons_.reserve(8);
    sightings_.reserve(kCrowd);
    // The world indexes a type at its first lookup; look up each one now rather than at the first press.
    engine::FindObjectsOfType(enemies_);
    engine::FindObjectsOfType(bullets_);
    engine::FindObjectsOfType(buttons_);
}

void AutoPlayer::Notice(float now) {
    engine::FindObjectsOfType(enemies_);
    // A pooled enemy that died and came back is a new sighting.
    std::erase_if(sightings_, [this](const Sighting& s) {
        return std::find_if(enemies_.begin(), enemies_.end(), [&](const BaseEnemy* e) {
                   return e == s.enemy && e->live;
               }) == enemies_.end();
    });
    for (const BaseEnemy* enemy : enemies_) {
        if (!enemy->live) continue;
        if (std::none_of(sightings_.begin(), sightings_.end(), [&](const Sighting& s) { return s.enemy == enemy; }))
            sightings_.push_back({enemy, now});
    }
}

bool AutoPlayer::Seen(const BaseEnemy* enemy, float now) const {
    for (const Sighting& s : sightings_)
        if (s.enemy == enemy) return now - s.since >= ReactionTime;
    return false;
}

float AutoPlayer::AimOffset() {
    // xorshift32: a uniform error in [-AimError, AimError].
    aimState_ ^= aimState_ << 13;
    aimState_ ^= aimState_ >> 17;
    aimState_ ^= aimState_ << 5;
    return (static_cast<float>(aimState_) / 4294967295.0f * 2 - 1) * AimError;
}

void AutoPlayer::Report() {
    const MainManager_Game* controller = MainManager_Game::Instance.Get();
    const GameManager* shots = GameManager::Find();
    if (!controller || !shots) return;
    const int level = shots->CurrentLevel;
    const int status = static_cast<int>(controller->CURRENT_GAME_STATUS);
    if (level == reportedLevel_ && status == reportedStatus_) return;
    const float time = Takeover::instance ? Takeover::instance->CurrentPlayTime : 0;
    if (level != reportedLevel_ && controller->GameCheck())
        engine::Log::Info("autoplay: level " + std::to_string(level) + " at " + ZintraMaker::FormatTime(time));
    if (status != reportedStatus_ && (controller->CURRENT_GAME_STATUS == GAME_STATUS::Gameover ||
                                      controller->CURRENT_GAME_STATUS == GAME_STATUS::StageClear))
        engine::Log::Info(std::string("autoplay: ") +
                          (controller->CURRENT_GAME_STATUS == GAME_STATUS::Gameover ? "game over" : "stage clear") +
                          " at level " + std::to_string(level) + " after " + ZintraMaker::FormatTime(time) + ", " +
                          std::to_string(pressCount_) + " presses, " + std::to_string(Fusions()) + " fusions");
    if (controller->GameCheck() || controller->CURRENT_GAME_STATUS == GAME_STATUS::Gameover ||
        controller->CURRENT_GAME_STATUS == GAME_STATUS::StageClear)
        reportedLevel_ = level;
    reportedStatus_ = status;
}

void AutoPlayer::Update() {
    Report();
    engine::InputState& input = engine::Input::State();
    if (pressed_) {
        input.QueuePointer({engine::PointerPhase::Up, pressedAt_, 0});
        pressed_ = false;
        return;
    }
    if (const MainManager_Game* controller = MainManager_Game::Instance.Get();
        controller && controller->CURRENT_GAME_TYPE == GAME_TYPE::Puzzle) {
        PlayPuzzle();
        return;
    }
    const bool human = style == Style::Human;
    const float now = engine::Time::TimeSinceStart();
    if (human) {
        Notice(now);
        if (now - lastPressTime_ < 1 / MaxPressesPerSecond) return;
    }
    Press press;
    if (!Decide(press)) return;
    if (human) {
        press.x += AimOffset();
        lastPressTime_ = now;
    }
    PressButton(press);
}

bool AutoPlayer::Decide(Press& press) const {
    const MainManager_Game* controller = MainManager_Game::Instance.Get();
    const GameManager* found = GameManager::Find();
    if (!controller || !controller->GameCheck() || !found) return false;
    const GameManager& shots = *found;
    if (shots.CoolTimeList.size() < 3) return false;
    const bool human = style == Style::Human;
    const float now = engine::Time::TimeSinceStart();
    auto loaded = [&](BulletColors c) { return shots.CoolTimeList[static_cast<std::size_t>(ColorIdOf(c) - 1)].Active; };

    std::vector<Target>& targets = targets_;
    targets.clear();
    engine::FindObjectsOfType(enemies_);
    for (BaseEnemy* enemy : enemies_) {
        if (!enemy->live || enemy->_Colors.empty()) continue;
        const engine::Vector3 p = enemy->GetTransform().Position();
        if (p.y > TargetTopY || p.y < ZintraMaker::GameRange_Min.y) continue;
        if (human && !Seen(enemy, now)) continue;
        // A player cannot see health: one hit is taken to be enough until the enemy is still there.
        targets.push_back({enemy, p, human ? 1 : std::max(1, enemy->CurrentHealth), false});
    }
    if (targets.empty()) return false;
    std::sort(targets.begin(), targets.end(), [](const Target& a, const Target& b) { return a.position.y < b.position.y; });

    // What is already on its way: each shot reaches the lowest enemy of its lane above it first.
    std::vector<Shot>& flying = flying_;
    flying.clear();
    engine::FindObjectsOfType(bullets_);
    for (BaseBullet* bullet : bullets_) {
        if (!bullet->live || !bullet->_DOT) continue;
        const DamageOnTouch& part = *bullet->_DOT;
        // A drawn shot shows where it is and its colours, not its damage or whether it pierces.
        if (human)
            flying.push_back({bullet->GetTransform().Position(), &part._Colors, part._Colors.size() > 1, false, 1});
        else
            flying.push_back({bullet->GetTransform().Position(), &part._Colors, part.MixingColorFlag,
                              part._HitType != DamageOnTouch::HitTypes::One, part.Damage});
    }
    for (const Shot& s : flying) {
        for (Target& t : targets) {
            if (t.covered || t.position.y < s.position.y || std::fabs(t.position.x - s.position.x) > LaneHalfWidth) continue;
            const auto& colors = t.enemy->_Colors;
            if (ZintraMaker::GetDamageColor(colors, *s.colors)) {
                t.need -= s.damage;
            } else if (colors.size() == 1 && s.colors->size() == 1 && !s.mixing) {
                // A change takes the enemy off the field (a white one comes back as a coloured one).
                t.need = 0;
            } else {
                continue;
            }
            if (t.need <= 0) t.covered = true;
            if (!s.pierce) break;
        }
    }

    for (const Target& t : targets) {
        if (t.covered) continue;
        const auto& colors = t.enemy->_Colors;
        // A two-colour enemy: fuse at a single-colour enemy below it in its lane, so the mixed shot of the
        // pair (three damage, piercing) rises into it; else chip at it with one of its colours.
        if (colors.size() == 2) {
            for (const Target& below : targets) {
                if (below.position.y >= t.position.y || below.covered || below.enemy->_Colors.size() != 1) continue;
                if (std::fabs(below.position.x - t.position.x) > LaneHalfWidth) continue;
                const BulletColors base = below.enemy->_Colors[0];
                if (!Contains(colors, base)) continue;
                // The other colour of the pair fuses with the enemy below into exactly this mixed shot.
                for (BulletColors c : colors) {
                    if (c == base || !IsPrimary(c) || !loaded(c)) continue;
                    press = {c, below.position.x, true};
                    return true;
                }
            }
            for (BulletColors c : colors) {
                if (IsPrimary(c) && loaded(c)) {
                    press = {c, t.position.x, false};
                    return true;
                }
            }
            continue;
        }
        const BulletColors c = colors[0];
        if (IsPrimary(c) && loaded(c)) {
            press = {c, t.position.x, false};
            return true;
        }
        // Its own colour is reloading: another loaded primary fuses with it, which also clears it.
        for (BulletColors other : kButtonColors) {
            if (other != c && loaded(other)) {
                press = {other, t.position.x, IsPrimary(c)};
                return true;
            }
        }
        // Nothing loaded: wait for a reload rather than look further up.
        return false;
    }
    return false;
}

void AutoPlayer::PressButton(const Press& press) {
    const engine::Camera* camera = engine::Camera::Main();
    if (!camera) return;
    const TouchBulletButtonGroup* button = nullptr;
    engine::FindObjectsOfType(buttons_);
    for (const TouchBulletButtonGroup* b : buttons_)
        if (b->ColorId == ColorIdOf(press.color) && b->buttonTrigger) button = b;
    const engine::RectTransform* rect = button ? button->GetComponent<engine::RectTransform>() : nullptr;
    if (!rect) return;
    const engine::UiRect strip = rect->ScreenRect();
    const float y = strip.y + strip.height * 0.5f;
    const engine::Vector3 aim = camera->WorldToScreenPoint({press.x, 0, 0});
    QueuePress({std::clamp(aim.x, strip.x + 1, strip.x + strip.width - 1), y}, press);
}

void AutoPlayer::QueuePress(engine::Vector2 at, const Press& press) {
    pressedAt_ = at;
    engine::Input::State().QueuePointer({engine::PointerPhase::Down, pressedAt_, 0});
    pressed_ = true;
    ++pressCount_;
    if (press.fusion) ++fusionCount_;
    lastPress_ = press;
}

void AutoPlayer::PlayPuzzle() {
    MainManager_Game* controller = MainManager_Game::Instance.Get();
    if (!controller || controller->CURRENT_GAME_STATUS != GAME_STATUS::Active || UIManager_Game::Locked()) return;
    const int shotsLeft = controller->MaxShotCount - controller->CurrentShotCount;
    if (shotsLeft <= 0) return;
    const TouchBulletButtonGroup* strips[3] = {};
    engine::FindObjectsOfType(buttons_);
    for (const TouchBulletButtonGroup* b : buttons_)
        if (b->ColorId >= 1 && b->ColorId <= 3 && b->buttonTrigger) strips[b->ColorId - 1] = b;
    // The strips show when the stage takes a shot; a shot still in flight is not resolved yet.
    if (!strips[0] || !strips[0]->GetGameObject().ActiveInHierarchy()) return;
    const engine::CanvasGroup::State touchable = engine::CanvasGroup::StateOf(strips[0]->GetGameObject());
    if (!touchable.interactable || !touchable.blocksRaycasts) return;
    engine::FindObjectsOfType(bullets_);
    if (std::any_of(bullets_.begin(), bullets_.end(), [](const BaseBullet* b) { return b->live; })) return;
    const float now = engine::Time::TimeSinceStart();
    if (controller->CurrentShotCount == pressedShot_ && now - pressedTime_ < 1.0f) return;

    std::vector<PuzzleEnemy> field;
    engine::FindObjectsOfType(enemies_);
    for (const BaseEnemy* enemy : enemies_) {
        if (!enemy->live || !enemy->GetGameObject().ActiveInHierarchy()) continue;
        const engine::Vector3 p = enemy->GetTransform().Position();
        field.push_back({enemy->EnemyId, p.x, p.y});
    }
    pressedShot_ = controller->CurrentShotCount;
    pressedTime_ = now;
    // A cleared field still spends the budget's spare shots before the judgement; a free lane takes them.
    if (field.empty()) {
        if (strips[0]) {
            if (const auto at = KeyboardPlay::PointAt(*strips[0], 0)) QueuePress(*at, {BulletColors::Red, 0, false});
        }
        return;
    }
    // Enemies hit but not killed do not show their health, so the stage is planned once, at full
    // health, and planned again only once its plan is played out (or found none at this shot).
    const std::size_t next = static_cast<std::size_t>(controller->CurrentShotCount - planStart_);
    const bool failedHere = plan_.empty() && planStart_ == controller->CurrentShotCount;
    if (planFor_.Get() != controller || (next >= plan_.size() && !failedHere)) {
        planFor_ = controller;
        plan_ = puzzlePlanner ? puzzlePlanner(field, shotsLeft) : std::vector<PuzzleTouch>{};
        planStart_ = controller->CurrentShotCount;
        if (plan_.empty())
            engine::Log::Info(puzzlePlanner ? "autoplay: no clear of this field within " + std::to_string(shotsLeft) +
                                                  " shots; nothing is fired"
                                            : std::string("autoplay: no puzzle planner; nothing is fired"));
    }
    const std::size_t index = static_cast<std::size_t>(controller->CurrentShotCount - planStart_);
    if (index >= plan_.size()) return;
    const PuzzleTouch& touch = plan_[index];
    const int colorId = ColorIdOf(touch.color);
    const TouchBulletButtonGroup* strip = colorId != 0 ? strips[colorId - 1] : nullptr;
    if (!strip) return;
    const std::optional<engine::Vector2> at = KeyboardPlay::PointAt(*strip, touch.x);
    if (at) QueuePress(*at, {touch.color, touch.x, false});
}
