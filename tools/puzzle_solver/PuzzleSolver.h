// A puzzle stage as the solver sees it (standing enemies, a shot budget, the shots' data) and the
// breadth-first search for the fewest touches that clear it.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "field/BulletColors.h"

namespace puzzle_solver {

// One puzzle enemy kind, as its template has it.
struct EnemyKind {
    std::string name;
    std::vector<BulletColors> colors;
    int health = 1;
    // Half the hit box's width and height (world units).
    float halfWidth = 0.17f;
    float halfHeight = 0.17f;
};

// One shot template: the damage part and the hit circle.
struct ShotKind {
    std::string name;
    std::vector<BulletColors> colors;
    bool mixing = false;
    // Removed at its first enemy (One) or flying on through every enemy of its lane.
    bool pierce = false;
    int damage = 1;
    float radius = 0.09f;
};

// What a change leaves in the enemy's place: a mixed shot fired from there, or another puzzle enemy.
struct ChangeProduct {
    enum class Kind { None, Shot, Enemy };
    Kind kind = Kind::None;
    // The mixed shot (Purple, Yellow, LightBlue) or the puzzle enemy index.
    BulletColors shot = BulletColors::Purple;
    int enemy = 0;
};

// The shot buttons, in their order on the screen.
inline constexpr std::array<BulletColors, 3> kButtonColors{BulletColors::Red, BulletColors::Green, BulletColors::Blue};

// The puzzle enemy kinds, as markers name them.
inline constexpr std::size_t kMarkerKinds = 13;

struct Rules {
    // Indexed by the marker kind (R, B, G, RB, BG, RG, W, P, LB, Y, EXR, EXB, EXG).
    std::vector<EnemyKind> enemies;
    ShotKind red, green, blue, purple, yellow, lightBlue;

    const ShotKind* Shot(BulletColors color) const;
    // What the game creates for a change-table code, as GameManager::OrderColorAction does.
    static ChangeProduct Product(BulletColors code);
};

struct Marker {
    int kind = 0;
    float x = 0;
    float y = 0;
};

struct Stage {
    std::string name;
    int budget = 5;
    std::vector<Marker> markers;
};

// One touch on a shot button: its colour and the x of the lane on the play plane (world units, the
// unit the touch point becomes on the field).
struct Touch {
    BulletColors color = BulletColors::Red;
    float x = 0;
    // The marker slot the shot meets first (for messages).
    int target = -1;
};

struct Solution {
    // Cleared within the budget.
    bool solvable = false;
    // The fewest shots that clear the stage, when found (also beyond the budget).
    std::optional<int> minShots;
    std::vector<Touch> touches;
    std::size_t statesVisited = 0;
    // The stage breaks a rule the solver relies on (an enemy outside the field, an unknown kind).
    std::string error;
};

struct SolveOptions {
    // How far past the budget to look for the fewest shots of an unsolvable stage.
    int extraDepth = 2;
    std::size_t maxStates = 2'000'000;
};

Solution Solve(const Rules& rules, const Stage& stage, const SolveOptions& options = {});

// The field after `touches`, slot by slot (an enemy kind, or -1 where nothing stands). Touches that the
// model cannot decide (a grazing hit, two enemies met at once) make it return nothing.
struct FieldSlot {
    int kind = -1;
    int health = 0;
};
std::optional<std::vector<FieldSlot>> Simulate(const Rules& rules, const Stage& stage, const std::vector<Touch>& touches);

const char* ColorName(BulletColors color);

}  // namespace puzzle_solver
