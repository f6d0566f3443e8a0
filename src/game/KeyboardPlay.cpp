#include "game/KeyboardPlay.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "game/GameManager.h"
#include "game/SceneServices.h"
#include "game/TouchBulletButtonGroup.h"
#include "levels/BaseStageEmitter.h"

namespace {

using engine::KeyCode;

constexpr KeyCode kLaneKeys[KeyboardPlay::kLanes] = {KeyCode::Num1, KeyCode::Num2, KeyCode::Num3, KeyCode::Num4,
                                                     KeyCode::Num5, KeyCode::Num6, KeyCode::Num7};

// The key of a button's ColorId (1 red, 2 green, 3 blue).
KeyCode FireKey(std::int32_t colorId) {
    switch (colorId) {
        case 1: return KeyCode::Z;
        case 2: return KeyCode::X;
        case 3: return KeyCode::C;
        default: return KeyCode::None;
    }
}

}  // namespace

KeyboardPlay& KeyboardPlay::Of() { return engine::World::Current().Service<KeyboardPlay>(); }

void KeyboardPlay::SetLane(int lane) { lane_ = std::clamp(lane, 0, kLanes - 1); }

int KeyboardPlay::Lane() {
    // Every shot button asks in its update; the keys of a frame move the lane once.
    const std::int64_t frame = engine::Time::FrameCount();
    if (frame == polledFrame_) return lane_;
    polledFrame_ = frame;
    for (int i = 0; i < kLanes; ++i)
        if (engine::Input::GetKeyDown(kLaneKeys[i])) SetLane(i);
    if (engine::Input::GetKeyDown(KeyCode::Left)) SetLane(lane_ - 1);
    if (engine::Input::GetKeyDown(KeyCode::Right)) SetLane(lane_ + 1);
    return lane_;
}

std::optional<engine::Vector2> KeyboardPlay::PressFor(const TouchBulletButtonGroup& button) {
    const int lane = Lane();
    const KeyCode key = FireKey(button.ColorId);
    if (key == KeyCode::None || !engine::Input::GetKeyDown(key)) return std::nullopt;
    return LanePoint(button, lane);
}

std::optional<engine::Vector2> KeyboardPlay::LanePoint(const TouchBulletButtonGroup& button, int lane) {
    const engine::Camera* camera = engine::Camera::Main();
    const GameManager* shots = SceneServices::Shots();
    const BaseStageEmitter* emitter = shots ? shots->StageEmitter.Get() : nullptr;
    const engine::RectTransform* rect = button.GetComponent<engine::RectTransform>();
    if (!camera || !emitter || !rect || lane < 0 || lane >= static_cast<int>(emitter->EmitPointList.size()))
        return std::nullopt;
    const engine::Transform* point = emitter->EmitPointList[static_cast<std::size_t>(lane)].Get();
    if (!point) return std::nullopt;
    // Across the button's strip at the lane's x, halfway up, as a finger aiming at that lane would press.
    const engine::UiRect strip = rect->ScreenRect();
    const float x = camera->WorldToScreenPoint({point->Position().x, 0, 0}).x;
    return engine::Vector2{std::clamp(x, strip.x + 1, strip.x + strip.width - 1), strip.y + strip.height * 0.5f};
}
