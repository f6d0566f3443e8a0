/*
 * Models the field as a vector of slots, one per marker, and searches breadth first through the
 * fields that touches can produce. Candidates proposes lanes, Fly plays a shot on a copy of the
 * slots, and Key turns the outcome into a string by which repeated fields are dropped. Both
 * Candidates and Fly get the enemies along a lane from Contacts, which refuses lanes too close to
 * call. Solve and Simulate run CheckStage first, because the indexing by kind and the packing in
 * Key depend on it.
 */
#include "PuzzleSolver.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <limits>
#include <span>
#include <unordered_map>

#include "field/ZintraMaker.h"
#include "game/GameManager.h"

namespace puzzle_solver {

namespace {

// A shot whose circle passes an enemy's box closer than this to touching (or to missing) is left out:
// the touch point comes through screen pixels and the contact is tested once per physics step.
constexpr float kGraze = 0.03f;
// A shot that ends at its first enemy must reach it this far (in y) before it would reach the next:
// contacts of one physics step are all handed out, and a fast shot moves up to about 0.24 between steps.
constexpr float kOrderGap = 0.3f;
// Touches stay on the strips, which span the play field's width.
constexpr float kTouchLimit = 1.45f;
// Start height of a shot fired by a button: it lies below every enemy, so Contacts skips its
// vertical test and keeps the computed touch height.
constexpr float kFromBelow = -std::numeric_limits<float>::infinity();

struct Contact {
    int slot = -1;
    float y = 0;
};

// Keeps references to the rules and the stage, so both must outlive it. What changes is in the
// slot vectors the callers pass in. Slots are emptied but not erased, so slot i stays at the
// position of marker i.
class Field {
public:
    Field(const Rules& rules, const Stage& stage) : rules_(rules), stage_(stage) {}

    std::vector<FieldSlot> Start() const {
        std::vector<FieldSlot> slots;
        for (const Marker& m : stage_.markers) slots.push_back({m.kind, rules_.enemies[static_cast<std::size_t>(m.kind)].health});
        return slots;
    }

    // The enemies a shot of `shot` leaving (x, fromY) upwards meets, in the order it meets them;
    // nothing when one of them is only grazed.
    std::optional<std::vector<Contact>> Contacts(const std::vector<FieldSlot>& slots, const ShotKind& shot, float x,
                                                 float fromY) const {
        std::vector<Contact> contacts;
        for (std::size_t i = 0; i < slots.size(); ++i) {
            if (slots[i].kind < 0) continue;
            const Marker& m = stage_.markers[i];
            const EnemyKind& kind = rules_.enemies[static_cast<std::size_t>(slots[i].kind)];
            // Gap between the lane and the nearer side of the box, 0 when the lane runs through
            // it. With an enemy at x 0.5, half width 0.17 and a lane at 0.25 it is 0.08; for a
            // radius of 0.09 that is only 0.01 from touching, so the lane is refused.
            const float dx = std::max(std::abs(m.x - x) - kind.halfWidth, 0.0f);
            // For a shot that starts inside the field, an enemy whose top edge is under the start
            // counts only if the circle already overlaps it there.
            const float below = std::isinf(fromY) ? 0.0f : std::max(fromY - (m.y + kind.halfHeight), 0.0f);
            const float distance = std::hypot(dx, below);
            // Runs before the miss test, so a near miss refuses the lane as well. Slots come in
            // marker order here, so a graze above the enemy that would stop the shot also counts.
            if (std::abs(distance - shot.radius) < kGraze) return std::nullopt;
            if (distance > shot.radius) continue;
            // Height of the circle's centre when it first touches the lower edge or corner. The
            // root is real because dx cannot exceed the radius once the miss test has passed.
            const float reach = m.y - kind.halfHeight - std::sqrt(shot.radius * shot.radius - dx * dx);
            contacts.push_back({static_cast<int>(i), std::max(reach, fromY)});
        }
        // Equal heights keep marker order, so the result is the same on each run.
        std::stable_sort(contacts.begin(), contacts.end(), [](const Contact& a, const Contact& b) { return a.y < b.y; });
        return contacts;
    }

    // Flies one shot through the field; false when the outcome is not certain.
    bool Fly(std::vector<FieldSlot>& slots, const ShotKind& shot, float x, float fromY) const {
        // On a false return the slots may already be altered, since a nested mixed shot can fail
        // after its enemy was removed. Callers therefore pass a copy or give up the whole field.
        const auto contacts = Contacts(slots, shot, x, fromY);
        if (!contacts) return false;
        for (std::size_t c = 0; c < contacts->size(); ++c) {
            const int slot = (*contacts)[c].slot;
            FieldSlot& here = slots[static_cast<std::size_t>(slot)];
            if (here.kind < 0) continue;
            const EnemyKind& kind = rules_.enemies[static_cast<std::size_t>(here.kind)];
            // A change needs one colour on each side and the two must differ; an enemy with two
            // colours goes to the damage test instead.
            const bool change = kind.colors.size() == 1 && shot.colors.size() == 1 && !shot.mixing &&
                                kind.colors[0] != shot.colors[0];
            const bool ends = change || !shot.pierce;
            // Contacts at 1.0 and 1.2 are 0.2 apart, less than the gap, so a shot ending at the
            // first might strike both. A shot that flies on meets both anyway and needs no gap.
            if (ends && c + 1 < contacts->size() && (*contacts)[c + 1].y - (*contacts)[c].y < kOrderGap) return false;
            if (change) return Change(slots, slot, shot.colors[0]);
            // Without a damage colour the enemy keeps its health, yet a shot that does not pierce
            // is still spent on it.
            if (ZintraMaker::GetDamageColor(kind.colors, shot.colors)) {
                here.health = std::max(0, here.health - shot.damage);
                if (here.health == 0) here = {};
            }
            if (ends) return true;
        }
        return true;
    }

    // Fly calls this only when both sides have exactly one colour, which makes index 0 valid. It
    // may call Fly again for a mixed shot, but the slot is emptied before that, so the new shot
    // cannot meet the enemy it came from and the nesting is limited by the number of standing
    // enemies.
    bool Change(std::vector<FieldSlot>& slots, int slot, BulletColors shotColor) const {
        FieldSlot& here = slots[static_cast<std::size_t>(slot)];
        // Read before the slot is emptied, because afterwards its kind is -1 and cannot be used as
        // an index.
        const BulletColors enemyColor = rules_.enemies[static_cast<std::size_t>(here.kind)].colors[0];
        here = {};
        const ZintraMaker::ChangeResult result = ZintraMaker::GetChangeResult(shotColor, enemyColor);
        if (result.kind != ZintraMaker::ChangeResult::Kind::Create) return true;
        const ChangeProduct product = Rules::Product(result.color);
        const Marker& m = stage_.markers[static_cast<std::size_t>(slot)];
        if (product.kind == ChangeProduct::Kind::Enemy) {
            here = {product.enemy, rules_.enemies[static_cast<std::size_t>(product.enemy)].health};
            return true;
        }
        if (product.kind == ChangeProduct::Kind::Shot) {
            const ShotKind* mixed = rules_.Shot(product.shot);
            // The mixed shot starts at the marker's centre, and if its flight is undecided the
            // whole touch is.
            return !mixed || Fly(slots, *mixed, m.x, m.y);
        }
        return true;
    }

    // One touch per enemy that a touch of `color` can meet first, at the lane nearest its middle.
    std::vector<Touch> Candidates(const std::vector<FieldSlot>& slots, BulletColors color) const {
        const ShotKind* shot = rules_.Shot(color);
        std::vector<Touch> best;
        if (!shot) return best;
        // Leaving grazes aside, the set of enemies a lane meets changes only at an edge, so the
        // midpoint between two neighbouring edges stands for that interval. Enemies at 0 and 0.3
        // with a reach of 0.26 give edges -0.26, 0.04, 0.26 and 0.56, hence midpoints -0.11, 0.15
        // and 0.41; the enemies' own centres are tried too.
        std::vector<float> edges, samples;
        for (std::size_t i = 0; i < slots.size(); ++i) {
            if (slots[i].kind < 0) continue;
            const Marker& m = stage_.markers[i];
            const float reach = rules_.enemies[static_cast<std::size_t>(slots[i].kind)].halfWidth + shot->radius;
            samples.push_back(m.x);
            edges.push_back(m.x - reach);
            edges.push_back(m.x + reach);
        }
        std::sort(edges.begin(), edges.end());
        for (std::size_t i = 0; i + 1 < edges.size(); ++i) samples.push_back((edges[i] + edges[i + 1]) * 0.5f);
        for (float x : samples) {
            if (std::abs(x) > kTouchLimit) continue;
            const auto contacts = Contacts(slots, *shot, x, kFromBelow);
            if (!contacts || contacts->empty()) continue;
            // Asked of piercing shots too, since the touch must name one enemy as its first.
            if (contacts->size() > 1 && (*contacts)[1].y - (*contacts)[0].y < kOrderGap) continue;
            const int target = contacts->front().slot;
            const float middle = stage_.markers[static_cast<std::size_t>(target)].x;
            auto found = std::find_if(best.begin(), best.end(), [&](const Touch& t) { return t.target == target; });
            if (found == best.end()) best.push_back({color, x, target});
            else if (std::abs(x - middle) < std::abs(found->x - middle)) found->x = x;
        }
        return best;
    }

private:
    const Rules& rules_;
    const Stage& stage_;
};

// One byte per slot: the low four bits hold kind + 1, the high four the health, so kind 2 with
// health 3 gives 3 | 48 = 51. A standing enemy is never 0, which marks an empty slot.
std::string Key(const std::vector<FieldSlot>& slots) {
    std::string key(slots.size(), '\0');
    for (std::size_t i = 0; i < slots.size(); ++i)
        if (slots[i].kind >= 0) key[i] = static_cast<char>((slots[i].kind + 1) | (slots[i].health << 4));
    return key;
}

// True for an empty vector as well, so a stage without markers is solved by no shots at all.
bool Cleared(const std::vector<FieldSlot>& slots) {
    return std::all_of(slots.begin(), slots.end(), [](const FieldSlot& s) { return s.kind < 0; });
}

std::string CheckStage(const Rules& rules, const Stage& stage) {
    for (std::size_t i = 0; i < stage.markers.size(); ++i) {
        const Marker& m = stage.markers[i];
        const std::string where = "marker " + std::to_string(i + 1);
        if (m.kind < 0 || static_cast<std::size_t>(m.kind) >= rules.enemies.size())
            return where + " has kind " + std::to_string(m.kind) + ", which is no puzzle enemy";
        // Enemies outside the play field take no hits.
        if (!ZintraMaker::hitCheck({m.x, m.y, 0})) return where + " stands outside the play field";
        // Fifteen is the largest health that fits the four high bits in Key; more would make
        // different fields share a key. The index is valid because the kind was tested first.
        if (rules.enemies[static_cast<std::size_t>(m.kind)].health > 15) return where + ": health above 15";
    }
    if (stage.markers.size() > 64) return "more than 64 markers";
    return {};
}

}  // namespace

// The pointer leads into this Rules object and lasts only as long as it does. Colours without a
// shot of their own give null.
const ShotKind* Rules::Shot(BulletColors color) const {
    switch (color) {
        case BulletColors::Red: return &red;
        case BulletColors::Green: return &green;
        case BulletColors::Blue: return &blue;
        case BulletColors::Purple: return &purple;
        case BulletColors::Yellow: return &yellow;
        case BulletColors::LightBlue: return &lightBlue;
        default: return nullptr;
    }
}

// Enemy codes are asked first, so a code that names a puzzle enemy never becomes a shot.
ChangeProduct Rules::Product(BulletColors code) {
    using K = ChangeProduct::Kind;
    if (const int enemy = GameManager::PuzzleEnemyOf(code); enemy >= 0) return {K::Enemy, code, enemy};
    if (code == BulletColors::Purple || code == BulletColors::Yellow || code == BulletColors::LightBlue)
        return {K::Shot, code, 0};
    return {};
}

const char* ColorName(BulletColors color) {
    const char* name = engine::EnumTraits<BulletColors>::Info().NameOf(static_cast<int>(color));
    return name ? name : "?";
}

Solution Solve(const Rules& rules, const Stage& stage, const SolveOptions& options) {
    Solution solution;
    solution.error = CheckStage(rules, stage);
    if (!solution.error.empty()) return solution;
    const Field field(rules, stage);

    struct Node {
        std::vector<FieldSlot> slots;
        int parent = -1;
        Touch touch;
        int depth = 0;
    };
    // Serves as the search queue and as the tree of moves. Nodes are appended in order of depth,
    // so the first cleared field has the fewest touches among the lanes tried. Parents are indices
    // because pointers would dangle when the vector grows.
    std::vector<Node> nodes;
    std::unordered_map<std::string, int> seen;
    nodes.push_back({field.Start(), -1, {}, 0});
    seen.emplace(Key(nodes[0].slots), 0);
    // Negative values count as 0; a budget of 5 with the default extra depth gives 7.
    const int maxDepth = std::max(0, stage.budget) + std::max(0, options.extraDepth);

    int found = Cleared(nodes[0].slots) ? 0 : -1;
    for (std::size_t next = 0; found < 0 && next < nodes.size(); ++next) {
        // Stopping outright is enough for the depth limit, as later nodes are at least as deep.
        // The state limit is tested before a node is expanded, so one expansion can go past it.
        if (nodes[next].depth >= maxDepth || nodes.size() >= options.maxStates) break;
        // Buttons whose shots have the same hit circle meet the same enemies from the same lanes.
        std::vector<Touch> lanes;
        const ShotKind* lanesOf = nullptr;
        for (BulletColors color : kButtonColors) {
            const ShotKind* shot = rules.Shot(color);
            if (!lanesOf || lanesOf->radius != shot->radius) {
                lanes = field.Candidates(nodes[next].slots, color);
                lanesOf = shot;
            }
            for (Touch touch : lanes) {
                // The lanes may have been made for another button, so the colour is set to the one
                // being tried.
                touch.color = color;
                std::vector<FieldSlot> after = nodes[next].slots;
                if (!field.Fly(after, *shot, touch.x, kFromBelow)) continue;
                // The stored index is the one the push_back below will fill, so nothing may be
                // added in between. A field seen before is dropped, as its first arrival was no
                // deeper.
                auto [it, fresh] = seen.emplace(Key(after), static_cast<int>(nodes.size()));
                if (!fresh) continue;
                // Must be asked before `after` is moved into the node.
                const bool cleared = Cleared(after);
                nodes.push_back({std::move(after), static_cast<int>(next), touch, nodes[next].depth + 1});
                if (cleared) {
                    found = it->second;
                    break;
                }
            }
            if (found >= 0) break;
        }
    }
    solution.statesVisited = nodes.size();
    if (found < 0) return solution;
    // Walks from the cleared field back to the start, whose parent is -1; the touches come out
    // last first and are then reversed.
    for (int n = found; nodes[static_cast<std::size_t>(n)].parent >= 0; n = nodes[static_cast<std::size_t>(n)].parent)
        solution.touches.push_back(nodes[static_cast<std::size_t>(n)].touch);
    std::reverse(solution.touches.begin(), solution.touches.end());
    // Where the enemy's own colour does the same, the touch says so: "red at the red one" reads best.
    std::vector<FieldSlot> slots = field.Start();
    for (Touch& touch : solution.touches) {
        std::vector<FieldSlot> chosen = slots;
        // The search already flew this touch from this same field, so the result needs no test.
        field.Fly(chosen, *rules.Shot(touch.color), touch.x, kFromBelow);
        const EnemyKind& target = rules.enemies[static_cast<std::size_t>(slots[static_cast<std::size_t>(touch.target)].kind)];
        for (BulletColors own : target.colors) {
            const ShotKind* shot = rules.Shot(own);
            if (!shot || own == touch.color || shot->radius != rules.Shot(touch.color)->radius) continue;
            std::vector<FieldSlot> instead = slots;
            // The swap is made only when the whole field ends up the same, which keeps the later
            // touches valid.
            if (field.Fly(instead, *shot, touch.x, kFromBelow) && Key(instead) == Key(chosen)) {
                touch.color = own;
                break;
            }
        }
        slots = std::move(chosen);
    }
    solution.minShots = static_cast<int>(solution.touches.size());
    solution.solvable = *solution.minShots <= stage.budget;
    return solution;
}

std::optional<std::vector<FieldSlot>> Simulate(const Rules& rules, const Stage& stage, const std::vector<Touch>& touches) {
    if (!CheckStage(rules, stage).empty()) return std::nullopt;
    const Field field(rules, stage);
    std::vector<FieldSlot> slots = field.Start();
    // Only the colour and x of a touch are used; its target is not compared with what the shot
    // meets, and kTouchLimit is not applied.
    for (const Touch& touch : touches) {
        const ShotKind* shot = rules.Shot(touch.color);
        if (!shot || !field.Fly(slots, *shot, touch.x, kFromBelow)) return std::nullopt;
    }
    return slots;
}

}  // namespace puzzle_solver
