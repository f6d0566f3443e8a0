// Plays a game scene the way a player would: it reads the field and taps the shot buttons through the same touch input a finger gives.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/GameObject.h"
#include "field/BulletColors.h"

// It never calls the game directly: each decision becomes a pointer press on a button strip, at the
// x of the lane it aims for, and a release in the next frame. It respects reloads (it only presses a
// loaded colour, so it pays the reload penalty a player would) and the UI lock (a locked canvas drops
// the press). It survives scene loads, so a run can be played across retries.
class AutoPlayer : public engine::Component {
    ENGINE_COMPONENT(AutoPlayer)

    // One press so far, for tests and the log.
    struct Press {
        BulletColors color = BulletColors::Red;
        // The lane aimed at (world x) and whether the press was meant to fuse.
        float x = 0;
        bool fusion = false;
    };

    // Enemies above this are still entering: shots cannot hurt them yet.
    float TargetTopY = 2.55f;
    // Half the width of a lane in world units: a shot this close to an enemy's x hits it.
    float LaneHalfWidth = 0.2f;

    const std::vector<Press>& Presses() const { return presses_; }
    int Fusions() const;

    // Creates the player on its own scene-surviving object.
    static AutoPlayer& Create();

protected:
    void Update() override;

private:
    struct Target;
    struct Shot;
    // Chooses the next press; false when nothing is worth a shot this frame.
    bool Decide(Press& press) const;
    void PressButton(const Press& press);
    // One log line per level reached and at the end of the run.
    void Report();

    std::vector<Press> presses_;
    bool pressed_ = false;
    int reportedLevel_ = 0;
    int reportedStatus_ = -1;
    engine::Vector2 pressedAt_;
};
