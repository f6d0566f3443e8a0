// Playing from the keyboard: the keys 1 to 7 choose one of the field's lanes and the arrows step from
// lane to lane; Z, X and C fire red, green and blue into it through the shot buttons, as a touch on the
// button at that lane would. The lanes follow the field the mode plays: the seven emit points the
// enemies fall from, or in Puzzle the columns the stage's enemies stand in.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/World.h"

class TouchBulletButtonGroup;

class KeyboardPlay final : public engine::WorldService {
public:
    // The number keys, and the lane chosen before any key in Arcade and Quick (the one nearest the
    // middle of the field in Puzzle).
    static constexpr int kLanes = 7;
    static constexpr int kCentreLane = 3;

    static KeyboardPlay& Of(engine::World& world) { return world.Service<KeyboardPlay>(); }

    // The world x of every lane the keys reach, left to right: the emit points, or in Puzzle the
    // stage's columns and any other column a live enemy stands in. Empty without a field.
    std::vector<float> Lanes() const;
    // The columns of the puzzle arrangement being played (a stage's markers, an editor test's enemies),
    // which stay lanes after their enemies are gone.
    void SetPuzzleColumns(std::vector<float> columns);

    // The chosen lane, an index into Lanes(), after this frame's lane keys.
    int Lane();
    void SetLane(int lane);
    // Whether the player plays from the keyboard: a lane or colour key went down since the last touch
    // or click.
    bool InUse();

    // The screen point a touch on `button` would press to fire into the chosen lane, when this frame's
    // key for the button's colour went down; none otherwise, or when the field has no lanes.
    std::optional<engine::Vector2> PressFor(const TouchBulletButtonGroup& button);
    // The screen point of a touch on `button` whose shot starts under lane `lane` of Lanes(); none
    // without a camera, such a lane, or the button's rectangle.
    std::optional<engine::Vector2> LanePoint(const TouchBulletButtonGroup& button, int lane) const;
    // The same for a shot under world x `x`.
    static std::optional<engine::Vector2> PointAt(const TouchBulletButtonGroup& button, float x);

private:
    // Reads this frame's lane keys, once a frame however many buttons ask.
    void Poll();
    // The index into `lanes` of the chosen lane: the one nearest the aim, or the centre lane until a
    // key chose one.
    int Nearest(const std::vector<float>& lanes) const;

    // The x the keys last chose; the lane fired into is the field's lane nearest it.
    std::optional<float> aim_;
    std::vector<float> puzzleColumns_;
    std::int64_t polledFrame_ = -1;
    bool inUse_ = false;
};
