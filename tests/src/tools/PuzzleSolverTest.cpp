// The puzzle solver on small fields of the shipped enemy and shot templates: the fewest shots of each
// colour rule, the touches it picks, and the fields it refuses to guess about.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>

#include "GameData.h"
#include "core/GameSetup.h"
#include "engine/core/Clock.h"
#include "engine/assets/Resources.h"
#include "engine/core/World.h"
#include "support/TempDir.h"

namespace {

using namespace puzzle_solver;

// The order matters: a value is both a Marker's kind and an index into rules->enemies, so RB must
// stay 3 and EXG 12. A new kind inserted in the middle would shift every later one away from its
// template.
enum Kind { R, B, G, RB, BG, RG, W, P, LB, Y, EXR, EXB, EXG };

// World and rules are built once and shared by every test of the suite, so tests must only read
// the rules.
class PuzzleSolverTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        world = std::make_unique<engine::World>(std::make_unique<engine::ManualClock>());
        ASSERT_TRUE(GameSetup::Setup(*world));
        std::string error;
        auto loaded = LoadRules(error);
        // ASSERT_TRUE returns from here on failure, so the optional is dereferenced below only
        // when it holds a value.
        ASSERT_TRUE(loaded) << error;
        rules = std::make_unique<Rules>(std::move(*loaded));
    }
    static void TearDownTestSuite() {
        // Released in the reverse order of their creation, and before static destruction at
        // process exit.
        rules.reset();
        world.reset();
    }

    // Each marker is given as kind, x, y.
    static Stage Make(int budget, std::vector<Marker> markers) { return Stage{"test", budget, std::move(markers)}; }

    static std::unique_ptr<engine::World> world;
    static std::unique_ptr<Rules> rules;
};

std::unique_ptr<engine::World> PuzzleSolverTest::world;
std::unique_ptr<Rules> PuzzleSolverTest::rules;

TEST_F(PuzzleSolverTest, TheShippedTemplatesGiveThePuzzleShots) {
    // Fatal on purpose: the next line indexes the list and needs the full count.
    ASSERT_EQ(rules->enemies.size(), kMarkerKinds);
    // This health is why a lone RB costs three primary shots in the next test.
    EXPECT_EQ(rules->enemies[RB].health, 3);
    EXPECT_FALSE(rules->red.pierce);
    EXPECT_TRUE(rules->purple.pierce && rules->purple.mixing);
    // The wide light-blue shot, not the first variant.
    EXPECT_EQ(rules->lightBlue.name, "LightBlue_Wide");
    // The extra width is what lets one shot reach an enemy 0.45 to the side in the lane case
    // below.
    EXPECT_GT(rules->lightBlue.radius, rules->purple.radius);
}

TEST_F(PuzzleSolverTest, FewestShotsFollowTheColourRules) {
    struct Case {
        const char* what;
        std::vector<Marker> markers;
        int fewest;
    };
    // A fused shot costs nothing beyond the touch that caused it. With B at -0.5, G at 0.3 and R
    // at 1.2, a red touch on B sends purple past G into R, and G then needs its own shot: 2 in
    // all.
    const Case cases[] = {
        {"one red enemy dies to one red shot", {{R, 0, 0}}, 1},
        {"a blue enemy fused by red fires purple through the red one above", {{B, 0, 0}, {R, 0, 1}}, 1},
        {"a two-colour enemy alone takes three primary shots", {{RB, 0, 1}}, 3},
        {"a green enemy fused by blue fires light blue through the blue-green one above", {{G, 0, 0}, {BG, 0, 1.2f}}, 1},
        {"purple passes the green enemy and still kills the red one", {{B, 0, -0.5f}, {G, 0, 0.3f}, {R, 0, 1.2f}}, 2},
        {"white takes a colour first, then dies to it", {{W, 0, 0}}, 2},
        {"any primary shot removes a mixed-colour enemy", {{P, -0.8f, 0}, {LB, 0, 0}, {Y, 0.8f, 0}}, 3},
        {"a special enemy dies to its own colour", {{EXG, 0, 0}}, 1},
        {"the wide light-blue shot reaches a neighbouring lane", {{B, 0, 0}, {G, 0.45f, 1}}, 1},
        {"two enemies side by side: the shot between them is refused, each centre works", {{R, -0.2f, 0.5f}, {R, 0.2f, 0.5f}}, 2},
    };
    for (const Case& c : cases) {
        // A budget of 5 lies above the largest expected count, 3, so a wrong minimum shows up as a
        // wrong number, not as an unsolvable stage.
        const Solution solution = Solve(*rules, Make(5, c.markers));
        ASSERT_TRUE(solution.error.empty()) << c.what << ": " << solution.error;
        ASSERT_TRUE(solution.minShots) << c.what;
        EXPECT_EQ(*solution.minShots, c.fewest) << c.what;
        EXPECT_TRUE(solution.solvable) << c.what;
        // The touches found clear the field when they are played back one by one.
        const auto after = Simulate(*rules, Make(5, c.markers), solution.touches);
        // An empty result means Simulate refused a touch, which is different from enemies being
        // left over.
        ASSERT_TRUE(after) << c.what;
        // A cleared enemy keeps its slot, with kind -1, so the whole list is checked rather than
        // its size.
        for (const FieldSlot& slot : *after) EXPECT_EQ(slot.kind, -1) << c.what;
    }
}

TEST_F(PuzzleSolverTest, FusionTouchIsTheBottomEnemysColourPartner) {
    // A budget of 1 leaves only the fusion: red into the lower blue enemy, then purple up the same
    // lane into the red one.
    const Solution solution = Solve(*rules, Make(1, {{B, 0.4f, -0.3f}, {R, 0.4f, 1}}));
    ASSERT_EQ(solution.touches.size(), 1u);
    EXPECT_EQ(solution.touches[0].color, BulletColors::Red);
    EXPECT_NEAR(solution.touches[0].x, 0.4f, 1e-4f);
    // The target is the marker's index in the stage; 0 is the blue enemy, listed first.
    EXPECT_EQ(solution.touches[0].target, 0);
}

TEST_F(PuzzleSolverTest, BudgetTooSmallIsUnsolvableButTheFewestAreStillTold) {
    // The lanes are a full unit apart, so no shot is shared: three enemies, three shots, one over
    // the budget.
    const Solution solution = Solve(*rules, Make(2, {{R, -1, 0}, {G, 0, 0}, {B, 1, 0}}));
    EXPECT_FALSE(solution.solvable);
    ASSERT_TRUE(solution.minShots);
    EXPECT_EQ(*solution.minShots, 3);
    // Three lone two-colour enemies need nine shots: beyond the look-ahead past a budget of 2.
    const Solution far = Solve(*rules, Make(2, {{RB, -1, 0}, {BG, 0, 0}, {RG, 1, 0}}));
    EXPECT_FALSE(far.solvable);
    // An empty minShots means no count was found, so callers must test it before reading it.
    EXPECT_FALSE(far.minShots);
}

TEST_F(PuzzleSolverTest, UncertainTouchesAndBrokenStagesAreRefused) {
    // A shot that only grazes an enemy's edge, and one that would meet two enemies in the same step.
    EXPECT_FALSE(Simulate(*rules, Make(1, {{R, 0, 0}}), {{BulletColors::Red, 0.17f + rules->red.radius, 0}}));
    EXPECT_FALSE(Simulate(*rules, Make(1, {{R, -0.2f, 0.5f}, {G, 0.2f, 0.55f}}), {{BulletColors::Red, 0, 0}}));
    // A clear miss changes nothing.
    const auto missed = Simulate(*rules, Make(1, {{R, 0, 0}}), {{BulletColors::Red, 1, 0}});
    // A miss is a certain outcome, so it gives a field with the enemy still in its slot, unlike
    // the two refusals above.
    ASSERT_TRUE(missed);
    EXPECT_EQ((*missed)[0].kind, R);

    EXPECT_NE(Solve(*rules, Make(1, {{R, 0, 2.9f}})).error, "");
    // Kind 99 has no enemy template; bad input is reported through error, not as an unsolvable
    // stage.
    EXPECT_NE(Solve(*rules, Make(1, {{99, 0, 0}})).error, "");
}

TEST_F(PuzzleSolverTest, StageFilesLoadFromTheDataFolderAndFromAnywhereElse) {
    // An exported stage lives outside the data folder; it reads the same as a shipped one.
    testing_support::TempDir dir;
    const std::string exported = dir.Path() + "/Stage_51.json";
    // The temporary stream closes at the end of this statement, so the file is complete before it
    // is loaded.
    std::ofstream(exported) << R"({"name": "Stage_51",
        "components": [{"type": "PuzzleEventObject", "PuzzleObject": {"ref": "Markers"}, "MaxShotCount": 1}],
        "children": [{"name": "Markers", "children": [
          {"prefab": "prefabs/puzzle/Marker", "name": "B", "transform": {"localPosition": {"x": 0.5, "y": 0, "z": 0}},
           "overrides": {".": {"PuzzleMarker": {"_Type": "B"}}}},
          {"prefab": "prefabs/puzzle/Marker", "name": "RB", "transform": {"localPosition": {"x": 0.5, "y": 1, "z": 0}},
           "overrides": {".": {"PuzzleMarker": {"_Type": "RB"}}}}]}]})";
    std::string error;
    const auto stage = LoadStageFile(*world, exported, error);
    ASSERT_TRUE(stage) << error;
    EXPECT_EQ(stage->budget, 1);
    ASSERT_EQ(stage->markers.size(), 2u);
    EXPECT_EQ(stage->markers[1].kind, RB);
    EXPECT_FLOAT_EQ(stage->markers[1].x, 0.5f);
    EXPECT_FLOAT_EQ(stage->markers[1].y, 1.0f);
    // One shot is enough because RB stands directly above B: the red touch on B becomes purple and
    // carries on into RB.
    EXPECT_TRUE(Solve(*rules, *stage).solvable);

    const auto shipped =
        LoadStageFile(*world, engine::Resources::DataDirectory() + "/prefabs/puzzles/Stage_03.json", error);
    ASSERT_TRUE(shipped) << error;
    EXPECT_EQ(shipped->name, "Stage_03");

    // A file that is no stage says what is wrong with it.
    const std::string broken = dir.Path() + "/broken.json";
    std::ofstream(broken) << R"({"name": "Broken", "components": []})";
    EXPECT_FALSE(LoadStageFile(*world, broken, error));
    EXPECT_NE(error.find("PuzzleEventObject"), std::string::npos) << error;
    // Reopening truncates the file, so nothing of the valid JSON above remains.
    std::ofstream(broken) << "{ not json";
    EXPECT_FALSE(LoadStageFile(*world, broken, error));
    EXPECT_NE(error.find(broken), std::string::npos) << error;
}

}  // namespace
