// Playing from the keyboard: the keys 1 to 7 (or the arrows) choose one of the seven lanes, Z, X and C fire red, green and blue into it through the shot buttons, as a touch on the button at that lane would.
#pragma once

#include <cstdint>
#include <optional>

#include "engine/core/Math.h"
#include "engine/core/World.h"

class TouchBulletButtonGroup;

class KeyboardPlay final : public engine::WorldService {
public:
    static constexpr int kLanes = 7;
    static constexpr int kCentreLane = 3;

    static KeyboardPlay& Of();

    // The chosen lane, 0 (far left) to 6, after this frame's lane keys.
    int Lane();
    void SetLane(int lane);

    // The screen point a touch on `button` would press to fire into the chosen lane, when this frame's
    // key for the button's colour went down; none otherwise, or when the field has no such lane.
    std::optional<engine::Vector2> PressFor(const TouchBulletButtonGroup& button);
    // The screen point of a touch on `button` at the x of lane `lane`'s emit point; none without a
    // camera, a level with its emit points, or the button's rectangle.
    static std::optional<engine::Vector2> LanePoint(const TouchBulletButtonGroup& button, int lane);

private:
    int lane_ = kCentreLane;
    std::int64_t polledFrame_ = -1;
};
