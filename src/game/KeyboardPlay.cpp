/*
 * Turns key presses into screen points on the shot buttons. InUse, Lane and PressFor start with
 * Poll, which reads the keys into the in-use flag and a remembered world x, the aim. Lanes
 * rebuilds the field's lanes on each call, Nearest turns the aim into an index into that list, and
 * PointAt turns a lane's x into a point on a button. Because the aim is an x and not an index, it
 * keeps its place when the lanes change.
 */
#include "game/KeyboardPlay.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "field/BaseEnemy.h"
#include "game/GameManager.h"
#include "game/MainManager_Game.h"
#include "game/SceneServices.h"
#include "game/TouchBulletButtonGroup.h"
#include "levels/BaseStageEmitter.h"

namespace {

using engine::KeyCode;

constexpr KeyCode kLaneKeys[KeyboardPlay::kLanes] = {KeyCode::Num1, KeyCode::Num2, KeyCode::Num3, KeyCode::Num4,
                                                     KeyCode::Num5, KeyCode::Num6, KeyCode::Num7};
// Two columns closer than this are one lane.
constexpr float kSameLane = 0.05f;

// The key of a button's ColorId (1 red, 2 green, 3 blue).
KeyCode FireKey(std::int32_t colorId) {
    switch (colorId) {
        case 1: return KeyCode::Z;
        case 2: return KeyCode::X;
        case 3: return KeyCode::C;
        default: return KeyCode::None;
    }
}

bool Near(float a, float b) { return std::fabs(a - b) < kSameLane; }

bool PuzzleField() {
    const MainManager_Game* controller = MainManager_Game::Instance.Get();
    return controller && controller->CURRENT_GAME_TYPE == GAME_TYPE::Puzzle;
}

}  // namespace

void KeyboardPlay::SetPuzzleColumns(std::vector<float> columns) { puzzleColumns_ = std::move(columns); }

std::vector<float> KeyboardPlay::Lanes() const {
    std::vector<float> lanes;
    // The first x of a group of near ones stays and later ones are dropped, so the stage's own
    // columns, added first, win over an enemy's position beside them.
    const auto add = [&lanes](float x) {
        if (std::none_of(lanes.begin(), lanes.end(), [x](float lane) { return Near(lane, x); })) lanes.push_back(x);
    };
    if (PuzzleField()) {
        // Enemies stand still in a stage: a shot goes straight up the column it starts under.
        for (float x : puzzleColumns_) add(x);
        for (engine::GameObject* go : engine::GameObject::FindGameObjectsWithTag("Enemy")) {
            const BaseEnemy* enemy = go->GetComponent<BaseEnemy>();
            if (enemy && enemy->live && go->ActiveInHierarchy()) add(go->GetTransform().Position().x);
        }
    } else if (const GameManager* shots = SceneServices::Shots(); shots && shots->StageEmitter) {
        for (const auto& point : shots->StageEmitter->EmitPointList)
            if (point) add(point->Position().x);
    }
    // Indices count from the left, whatever order the emit points or enemies came in; the arrow
    // steps and number keys rely on it.
    std::sort(lanes.begin(), lanes.end());
    return lanes;
}

int KeyboardPlay::Nearest(const std::vector<float>& lanes) const {
    if (lanes.empty()) return 0;
    // The centre lane stands in only until a key sets the aim, and only with more than three
    // lanes; otherwise the search starts from x 0. With lanes at -2, 0 and 2 and no aim, that
    // gives index 1.
    if (!aim_ && !PuzzleField() && lanes.size() > static_cast<std::size_t>(kCentreLane)) return kCentreLane;
    const float aim = aim_.value_or(0.0f);
    const auto nearest = std::min_element(lanes.begin(), lanes.end(), [aim](float a, float b) {
        return std::fabs(a - aim) < std::fabs(b - aim);
    });
    return static_cast<int>(nearest - lanes.begin());
}

void KeyboardPlay::SetLane(int lane) {
    const std::vector<float> lanes = Lanes();
    // Steps past either end stay on the last lane there: with seven lanes, 7 becomes 6 and -1
    // becomes 0.
    if (!lanes.empty()) aim_ = lanes[static_cast<std::size_t>(std::clamp(lane, 0, static_cast<int>(lanes.size()) - 1))];
}

void KeyboardPlay::Poll() {
    const std::int64_t frame = engine::Time::FrameCount();
    // GetKeyDown answers for the whole frame, so a second Poll in the same frame would step the
    // aim a second time.
    if (frame == polledFrame_) return;
    polledFrame_ = frame;
    // The click is read before the keys, so a key pressed in the same frame as a click leaves the
    // keyboard in use.
    if (engine::Input::GetMouseButtonDown(0)) inUse_ = false;
    for (const KeyCode key : {KeyCode::Z, KeyCode::X, KeyCode::C})
        if (engine::Input::GetKeyDown(key)) inUse_ = true;
    int step = 0;
    if (engine::Input::GetKeyDown(KeyCode::Left)) step -= 1;
    if (engine::Input::GetKeyDown(KeyCode::Right)) step += 1;
    int chosen = -1;
    for (int i = 0; i < kLanes; ++i)
        if (engine::Input::GetKeyDown(kLaneKeys[i])) chosen = i;
    if (step == 0 && chosen < 0) return;
    inUse_ = true;
    const std::vector<float> lanes = Lanes();
    if (lanes.empty()) return;
    // A number key beyond the last lane leaves the aim as it was, though it still counts as
    // keyboard use. An arrow in the same frame then steps on from the lane just chosen.
    if (chosen >= 0 && static_cast<std::size_t>(chosen) < lanes.size()) aim_ = lanes[static_cast<std::size_t>(chosen)];
    if (step != 0) SetLane(Nearest(lanes) + step);
}

bool KeyboardPlay::InUse() {
    Poll();
    return inUse_;
}

int KeyboardPlay::Lane() {
    Poll();
    return Nearest(Lanes());
}

std::optional<engine::Vector2> KeyboardPlay::PressFor(const TouchBulletButtonGroup& button) {
    Poll();
    const KeyCode key = FireKey(button.ColorId);
    if (key == KeyCode::None || !engine::Input::GetKeyDown(key)) return std::nullopt;
    const std::vector<float> lanes = Lanes();
    if (lanes.empty()) return std::nullopt;
    return PointAt(button, lanes[static_cast<std::size_t>(Nearest(lanes))]);
}

std::optional<engine::Vector2> KeyboardPlay::LanePoint(const TouchBulletButtonGroup& button, int lane) const {
    const std::vector<float> lanes = Lanes();
    if (lane < 0 || static_cast<std::size_t>(lane) >= lanes.size()) return std::nullopt;
    return PointAt(button, lanes[static_cast<std::size_t>(lane)]);
}

std::optional<engine::Vector2> KeyboardPlay::PointAt(const TouchBulletButtonGroup& button, float x) {
    const engine::Camera* camera = engine::Camera::Main();
    const engine::RectTransform* rect = button.GetComponent<engine::RectTransform>();
    if (!camera || !rect) return std::nullopt;
    // Across the button's strip, halfway up, where the touch ray meets the field plane at x, as a finger
    // aiming at that lane would press.
    const engine::UiRect strip = rect->ScreenRect();
    const engine::Vector2 middle{strip.x + strip.width * 0.5f, strip.y + strip.height * 0.5f};
    const std::optional<engine::Vector3> below = camera->ScreenPointOnPlaneZ(middle, 0);
    if (!below) return std::nullopt;
    const float screenX = camera->WorldToScreenPoint({x, below->y, 0}).x;
    // The clamp keeps the point one pixel inside the strip, so a lane beyond the button's edge
    // still presses that button.
    return engine::Vector2{std::clamp(screenX, strip.x + 1, strip.x + strip.width - 1), middle.y};
}
