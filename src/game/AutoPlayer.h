// Plays a game scene the way a player would: it reads the field and taps the shot buttons through the same touch input a finger gives.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/GameObject.h"
#include "field/BulletColors.h"

class BaseBullet;
class BaseEnemy;
class MainManager_Game;
class TouchBulletButtonGroup;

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

    // Perfect reads the field's state and presses as soon as a shot is worth it. Human reads only what is
    // drawn (where the enemies and shots are and their colours, not their health or a shot's damage), sees an
    // enemy only after a reaction time, presses at most a few times a second and misses its aim a little.
    enum class Style { Perfect, Human };
    Style style = Style::Perfect;
    float ReactionTime = 0.45f;
    float MaxPressesPerSecond = 2.0f;
    // The largest aim error of the human style, in world units (a lane is 2 x LaneHalfWidth wide).
    float AimError = 0.25f;

    // Enemies above this are still entering: shots cannot hurt them yet.
    float TargetTopY = 2.55f;
    // Half the width of a lane in world units: a shot this close to an enemy's x hits it.
    float LaneHalfWidth = 0.2f;

    // Presses so far, and those meant to fuse; the last one for tests and the log.
    int PressCount() const { return pressCount_; }
    int Fusions() const { return fusionCount_; }
    const Press& LastPress() const { return lastPress_; }

    // Creates the player on its own scene-surviving object.
    static AutoPlayer& Create(Style style = Style::Perfect);

    // Puzzle stages are planned, not played by sight: a shot spent blindly is lost from the budget.
    struct PuzzleEnemy {
        // The 1-based puzzle kind (BaseEnemy::EnemyId) and where it stands.
        int kind = 0;
        float x = 0;
        float y = 0;
    };
    struct PuzzleTouch {
        BulletColors color = BulletColors::Red;
        // The lane on the play plane (world x).
        float x = 0;
    };
    // The touches that clear `field` (every enemy at full health) within `shotsLeft` shots, in order;
    // empty when there are none. A stage is planned at its first shot and the plan played out.
    using PuzzlePlanner = std::function<std::vector<PuzzleTouch>(const std::vector<PuzzleEnemy>& field, int shotsLeft)>;
    // Set by the game executable (the puzzle solver). Without one, or without a plan, the player
    // fires nothing in a puzzle stage but the spare shots of a field already cleared.
    static inline PuzzlePlanner puzzlePlanner;

protected:
    void Awake() override;
    void Update() override;

private:
    struct Target {
        BaseEnemy* enemy;
        engine::Vector3 position;
        // Damage still needed once the shots already flying at it have landed.
        int need;
        bool covered;
    };
    struct Shot {
        engine::Vector3 position;
        // The bullet's own list; the bullet lives through the decision.
        const std::vector<BulletColors>* colors;
        bool mixing;
        bool pierce;
        int damage;
    };
    // Chooses the next press; false when nothing is worth a shot this frame.
    bool Decide(Press& press) const;
    void PressButton(const Press& press);
    // A puzzle turn: the first touch of a plan for the field as it stands, once the stage takes a shot.
    void PlayPuzzle();
    void QueuePress(engine::Vector2 at, const Press& press);
    // One log line per level reached and at the end of the run.
    void Report();
    // The human style: when each enemy on the field was first seen.
    void Notice(float now);
    bool Seen(const BaseEnemy* enemy, float now) const;
    float AimOffset();

    struct Sighting {
        const BaseEnemy* enemy;
        float since;
    };
    std::vector<Sighting> sightings_;
    float lastPressTime_ = -1e9f;
    // Its own small random source, so the game's stream is the same with or without the player.
    std::uint32_t aimState_ = 0x9E3779B9u;

    int pressCount_ = 0;
    int fusionCount_ = 0;
    Press lastPress_;
    bool pressed_ = false;
    int reportedLevel_ = 0;
    int reportedStatus_ = -1;
    engine::Vector2 pressedAt_;
    // The plan of the stage being played: its touches from the shot count it was made at.
    engine::Ref<MainManager_Game> planFor_;
    std::vector<PuzzleTouch> plan_;
    int planStart_ = 0;
    // The shot count of the last press and when; a press the stage did not take is tried again later.
    int pressedShot_ = -1;
    float pressedTime_ = -1e9f;
    // Reused each frame, so a steady frame allocates nothing.
    mutable std::vector<BaseEnemy*> enemies_;
    mutable std::vector<BaseBullet*> bullets_;
    mutable std::vector<Target> targets_;
    mutable std::vector<Shot> flying_;
    std::vector<TouchBulletButtonGroup*> buttons_;
};
