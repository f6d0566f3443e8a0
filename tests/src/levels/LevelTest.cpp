/*
 * Runs the level scripts in a field scene and checks which enemy appears, when, and at which of
 * seven emit points. A test configures a level through MakeLevel, clears the shared EmitComplate
 * flag, calls StageStart and then steps the driver with Run. After each of those steps Collect
 * scans the enemy pool and logs newly active objects, and the tests compare that log with a
 * timetable, a count or a share. Catalogue entries 0 to 2 serve as single-colour enemies, 3 to 5
 * as mixed ones, and two further templates stand for scripted spawns.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "engine/core/Time.h"
#include "engine/physics/Physics2D.h"
#include "levels/BaseLevel_Fixed.h"
#include "levels/EnemyEmitter.h"
#include "levels/Level1.h"
#include "levels/Level1_Fixed.h"
#include "levels/Level2.h"
#include "levels/Level2_Fixed.h"
#include "levels/Level3_Fixed.h"
#include "levels/QuickLevel.h"
#include "src/field/FieldTestScene.h"

using engine::GameObject;
using engine::Ref;
using engine::Vector3;
using Key = BaseStageEmitter::EmitPositionKey;

namespace {

constexpr double kFrame = engine::HeadlessDriver::kFrameSeconds;

// Emit points along y = 3 (above the field, so nothing spawned is hit or reaches a line), at
// x = -1.2, -0.8, ... 1.2 for keys Left3 to Right3. Spawned enemies stand still and never leave,
// so every activation seen in the pool is a new spawn.
class LevelTest : public field_test::FieldScene {
protected:
    // The first sighting of a pooled enemy. The time follows the driver's frame count, not the
    // level's start, so a test that starts a level later has to subtract the start time.
    struct Spawned {
        double time;
        const GameObject* templateObj;
        Key point;
    };

    LevelTest() {
        // Hundreds of enemies stack up at the seven points; they never touch each other in play either.
        engine::Physics2D::IgnoreLayerCollision(field_test::kEnemyLayer, field_test::kEnemyLayer);
        GameObject& group = GameObject::Create("EmitPointGroup");
        auto& emitter = group.AddComponent<EnemyEmitter>();
        // The order of the list is what ties a point to its key: index 0 is Left3, 3 is Center and
        // 6 is Right3.
        for (int i = 0; i < 7; ++i) {
            GameObject& point = GameObject::Create("Point");
            point.GetTransform().SetParent(&group.GetTransform(), false);
            point.GetTransform().SetLocalPosition({PointX(i), 3, 0});
            emitter.EmitPointList.push_back(&point.GetTransform());
        }
        for (int i = 0; i < 6; ++i) {
            GameObject& t = MakeEnemy({}, "Catalog" + std::to_string(i));
            catalogEnemies.push_back(&t);
            enemyCatalog->_EnemyObjList.push_back(&t);
        }
        // Kept out of the catalogue, so that a scripted spawn can be told from a random one by its
        // template alone.
        for (int i = 0; i < 2; ++i) fixedEnemies.push_back(&MakeEnemy({}, "Fixed" + std::to_string(i)));
    }

    static float PointX(int key) { return -1.2f + 0.4f * static_cast<float>(key); }
    // The inverse of PointX: x = 0.4 gives 1.6 / 0.4 = 4, which is Right1. Rounding absorbs float
    // error. It looks at x alone, so an enemy at the origin would also read as Center.
    static Key KeyAt(Vector3 p) { return static_cast<Key>(std::lround((p.x + 1.2f) / 0.4f)); }

    // A scene copy of a level template with component T, initialised.
    template <class T>
    T& MakeLevel(const std::function<void(T&)>& setUp = {}) {
        // The settings go onto the template before it is copied, so the copy already carries them
        // when init runs. Emission does not begin here; the test calls StageStart itself, which
        // leaves it room to inspect or change the level first.
        GameObject& t = GameObject::CreateTemplate("Level");
        T& templateLevel = t.AddComponent<T>();
        if (setUp) setUp(templateLevel);
        GameObject& level = engine::Instantiate(t);
        levelObj = &level;
        T& own = *level.GetComponent<T>();
        own.init();
        return own;
    }

    // A two-stream level: a mixed-colour stream every `interval` and a single-colour one every `monoInterval`.
    Level2& MakeTwoStreamLevel(float interval, float monoInterval, float lifeTime) {
        return MakeLevel<Level2>([&](Level2& l) {
            // One entry from each half of the catalogue, so the two streams can be counted apart
            // by template.
            l.EnemyList = {catalogEnemies[3]};
            l.MonoEnemyList = {catalogEnemies[0]};
            l.EmitInterval = interval;
            l.EmitInterval_Mono = monoInterval;
            l.LifeTime = lifeTime;
        });
    }

    void Run(double seconds) {
        // Rounds to whole frames. Collecting after each step keeps a logged time within a frame of
        // the spawn; a spawn made directly by StageStart needs its own Collect to be logged at the
        // start time.
        const auto frames = static_cast<int>(std::lround(seconds / kFrame));
        for (int i = 0; i < frames; ++i) {
            driver.Step();
            Collect();
        }
    }

    void Collect() {
        // Spawns first seen in the same scan are logged in this template order, catalogue before
        // scripted, and not in the order they were made.
        std::vector<GameObject*> watched = catalogEnemies;
        watched.insert(watched.end(), fixedEnemies.begin(), fixedEnemies.end());
        for (const GameObject* t : watched)
            for (const Ref<GameObject>& ref : pool->pooledGameObjects[t->GetInstanceID()])
                if (ref && ref->ActiveSelf() && seen.insert(ref.Get()).second)
                    log.push_back({static_cast<double>(driver.Frames()) * kFrame, t, KeyAt(ref->GetTransform().Position())});
    }

    std::vector<Spawned> From(const std::vector<GameObject*>& templates) const {
        // Keeps the order of the log, so the result is still sorted by time.
        std::vector<Spawned> out;
        for (const Spawned& s : log)
            if (std::find(templates.begin(), templates.end(), s.templateObj) != templates.end()) out.push_back(s);
        return out;
    }
    std::vector<GameObject*> Mono() const { return {catalogEnemies.begin(), catalogEnemies.begin() + 3}; }
    std::vector<GameObject*> Mix() const { return {catalogEnemies.begin() + 3, catalogEnemies.end()}; }

    std::vector<GameObject*> catalogEnemies;
    std::vector<GameObject*> fixedEnemies;
    std::vector<Spawned> log;
    // Objects already logged. It is not emptied along with the log, so enemies left standing by an
    // earlier level are not reported again.
    std::set<const GameObject*> seen;
    // Follows the latest level made. It tests false once that object is destroyed, which is how
    // the tests see a level remove itself.
    Ref<GameObject> levelObj;
};

TEST_F(LevelTest, SpawnPointsFollowTheKeyOrder) {
    auto& level = MakeLevel<BaseStageEmitter>();
    // The test never hands the level its points; they come from the group built in the
    // constructor.
    ASSERT_EQ(level.EmitPointList.size(), 7u);
    EXPECT_EQ(level.EmitPointGroup->Name(), "EmitPointGroup");
    level.SetEnemy(catalogEnemies[0], Key::Center);
    level.SetEnemy(catalogEnemies[1], Key::Right3);
    level.RandomEmit_Enemy({Ref<GameObject>(catalogEnemies[2])}, 1);
    level.SetEnemy(catalogEnemies[0], static_cast<Key>(9));
    // `use` is the index within the template's pool. The first copy of entry 0 is still active
    // when the second is asked for, so the pool holds two and at(0, 1) is the later one.
    auto at = [&](int entry, std::size_t use) {
        return pool->pooledGameObjects[catalogEnemies[static_cast<std::size_t>(entry)]->GetInstanceID()][use]
            ->GetTransform()
            .Position();
    };
    EXPECT_EQ(at(0, 0), (Vector3{PointX(3), 3, 0})) << "Center is point 3";
    EXPECT_EQ(at(1, 0), (Vector3{PointX(6), 3, 0}));
    EXPECT_EQ(at(2, 0), (Vector3{PointX(1), 3, 0}));
    EXPECT_EQ(at(0, 1), Vector3{}) << "a value outside the seven keys spawns at the origin";
    EXPECT_EQ(shots->EnemyCount, 4);
}

TEST_F(LevelTest, AKeyWhosePointTheSceneLacksSpawnsNothing) {
    auto& level = MakeLevel<BaseStageEmitter>();
    // Leaves indices 0 to 4, so Right2 (5) lies past the end, while Left1 (2) is in range but
    // null. Both must be skipped, unlike a value outside the enum, which spawns at the origin.
    level.EmitPointList.resize(5);
    level.EmitPointList[2] = nullptr;
    level.SetEnemy(catalogEnemies[0], Key::Right2);
    level.SetEnemy(catalogEnemies[0], Key::Left1);
    EXPECT_EQ(shots->EnemyCount, 0) << "not dropped at the origin, inside the field";
    EXPECT_TRUE(pool->pooledGameObjects[catalogEnemies[0]->GetInstanceID()].empty());
}

TEST_F(LevelTest, BaseEmitterStopsAfterItsLifeTimeAndStandsStillWhilePaused) {
    auto& level = MakeLevel<BaseStageEmitter>([&](BaseStageEmitter& l) {
        l.tmpEnemyList = {catalogEnemies[0], catalogEnemies[1]};
        l.EmitInterval = 1;
        l.LifeTime = 4;
    });
    // Levels share this flag. Clearing it before the start means that finding it set later shows
    // this level reached its end.
    shots->EmitComplate = false;
    level.StageStart();
    Collect();
    EXPECT_EQ(log.size(), 1u) << "the first spawn is immediate";
    Run(1.5);
    engine::Time::SetTimeScale(0);
    Run(5);
    EXPECT_EQ(log.size(), 2u) << "paused: no spawn";
    EXPECT_FALSE(shots->EmitComplate) << "paused: the length does not run down";
    engine::Time::SetTimeScale(1);
    // Makes 4.1 s of unpaused time, just over the length of 4 s. Spawns fall at about 0, 1, 2 and
    // 3 s, and one at 4 s may or may not get in, hence four or five.
    Run(2.6);
    EXPECT_TRUE(shots->EmitComplate);
    const std::size_t spawned = log.size();
    EXPECT_GE(spawned, 4u);
    EXPECT_LE(spawned, 5u);
    Run(3);
    EXPECT_EQ(log.size(), spawned) << "the emission ends at its next step";
    EXPECT_TRUE(levelObj) << "the base form never removes itself";
}

TEST_F(LevelTest, RandomLevelSpawnsEachKindOncePerIntervalUntilItsLength) {
    auto& level = MakeLevel<BaseLevel>([](BaseLevel& l) {
        l.MonoEnemyPerArray = {1, 1, 1};
        l.MixEnemyPerArray = {1, 1, 1};
        l.defaultSpeedLevel = 3;
    });
    EXPECT_EQ(level.MonoEnemyDict.size(), 3u);
    EXPECT_EQ(level.MonoEnemyDict.begin()->first.Get(), catalogEnemies[0]);
    EXPECT_EQ(level.MixEnemyDict.begin()->first.Get(), catalogEnemies[3]);
    EXPECT_FALSE(level.StartUpdate);
    // These 2 s before StageStart also shift the logged times, which is why 2.0 is subtracted
    // below.
    Run(2);
    EXPECT_TRUE(log.empty()) << "the clocks stand still until StageStart";

    shots->EmitComplate = false;
    level.StageStart();
    EXPECT_EQ(shots->CurrentSpeedLevel, 3);
    Run(26);
    const auto mono = From(Mono());
    const auto mix = From(Mix());
    // A clock restarts from 0 and drops what ran over the interval, so spawns can drift late but
    // not early. That can cost the last one, hence 23 or 24.
    EXPECT_LE(mono.size(), 24u);
    EXPECT_GE(mono.size(), 23u);
    EXPECT_LE(mix.size(), 24u);
    for (std::size_t k = 0; k < mono.size(); ++k)
        EXPECT_GE(mono[k].time - 2.0 + 1e-6, static_cast<double>(k + 1)) << "spawn " << k + 1;
    EXPECT_TRUE(shots->EmitComplate);
    EXPECT_FALSE(levelObj) << "the level removes itself after EndEmit";

    // Both kinds share the previous point: the first is never Center and no point repeats at once.
    ASSERT_FALSE(log.empty());
    EXPECT_NE(log.front().point, Key::Center);
    // In a frame where both kinds spawn, Collect logs the single-colour one first. Comparing
    // neighbours therefore relies on the level drawing in that order too.
    for (std::size_t i = 1; i < log.size(); ++i) EXPECT_NE(log[i].point, log[i - 1].point) << i;
}

TEST_F(LevelTest, PerFrameClockDropsTheRemainderAndTheLastFrameEndsTheLevelBeforeSpawning) {
    auto& level = MakeLevel<BaseLevel>([](BaseLevel& l) {
        l.MonoEnemyPerArray = {1, 1, 1};
        l.MixEnemyPerArray = {1, 1, 1};
        l.EmitInterval_Mono = 1;
        l.EmitInterval_Mix = 4;
        l.LifeTime = 4;
    });
    shots->EmitComplate = false;
    level.StageStart();
    // The counts are running totals after the tick, not the spawns of that tick.
    struct Tick {
        float time;
        std::size_t mono, mix;
    };
    // Binary-exact times, fed straight to the clock.
    const Tick ticks[] = {
        {1.0f, 1, 0},   // exactly the interval is enough
        {0.75f, 1, 0},  //
        {0.75f, 2, 0},  // 1.5 s: spawns and restarts at 0, dropping the 0.5 s over
        {0.5f, 2, 0},   // 0.5 s on the fresh clock
        {1.0f, 2, 0},   // 4 s: both clocks have elapsed, but reaching the length ends the level first
    };
    for (const Tick& tick : ticks) {
        // Called directly, with no driver step in between, so no frame time is added to the
        // clocks. The ticks add up to exactly 4 s, the level's length and also the mixed interval.
        level.UpdateLevel(tick.time);
        Collect();
        EXPECT_EQ(From(Mono()).size(), tick.mono) << level.currentLifeTime;
        EXPECT_EQ(From(Mix()).size(), tick.mix) << level.currentLifeTime;
    }
    EXPECT_TRUE(shots->EmitComplate);
    // The flag is set within the last tick, but the level object is checked for removal after a
    // driver step.
    driver.Step();
    EXPECT_FALSE(levelObj);
}

TEST_F(LevelTest, BothDrawsShareThePreviousPointWhichStartsAtCenter) {
    auto& level = MakeLevel<BaseLevel>([](BaseLevel& l) {
        l.MonoEnemyPerArray = {1, 1, 1};
        l.MixEnemyPerArray = {1, 1, 1};
    });
    EXPECT_EQ(level.beforeDecidePosition, Key::Center);
    // With two points, each draw must take the one the previous draw of either kind left.
    level.EmitPosKeyList = {Key::Center, Key::Left1};
    // Starting from Center, the first draw must take Left1, the next Center, and so on. If each
    // kind remembered its own point, the first mixed draw would also take Left1.
    const Key expected[] = {Key::Left1, Key::Center, Key::Left1, Key::Center};
    for (int i = 0; i < 2; ++i) {
        level.DesideEnemyMono_Random_All();
        // Collecting after each draw keeps the log in draw order; a single scan at the end would
        // group it by template.
        Collect();
        level.DesideEnemyMix_Random_All();
        Collect();
    }
    ASSERT_EQ(log.size(), std::size(expected));
    for (std::size_t i = 0; i < log.size(); ++i) EXPECT_EQ(log[i].point, expected[i]) << i;
}

TEST_F(LevelTest, WeightsPickInProportionAndZeroNeverWins) {
    auto& level = MakeLevel<QuickLevel>([](QuickLevel& l) {
        // The weights add up to 4, so the third entry should win 3 / 4 = 0.75 of the draws and the
        // second none. The mixed weights leave the last entry as the sole choice.
        l.MonoEnemyPerArray = {1, 0, 3};
        l.MixEnemyPerArray = {0, 0, 5};
        // Short intervals give hundreds of draws in 20 s, enough to measure a share.
        l.EmitInterval_Mono = 0.05f;
        l.EmitInterval_Mix = 0.05f;
        l.LastWaveActive = true;
    });
    shots->EmitComplate = false;
    level.StageStart();
    Run(20);
    const auto mix = From(Mix());
    ASSERT_GT(mix.size(), 250u);
    for (const Spawned& s : mix) ASSERT_EQ(s.templateObj, catalogEnemies[5]);
    const auto mono = From(Mono());
    const auto count = [&](const GameObject* t) {
        return std::count_if(mono.begin(), mono.end(), [t](const Spawned& s) { return s.templateObj == t; });
    };
    EXPECT_EQ(count(catalogEnemies[1]), 0);
    const double share = static_cast<double>(count(catalogEnemies[2])) / static_cast<double>(mono.size());
    // For 250 draws the standard deviation of the share is about 0.027, so 0.06 allows a little
    // over two of them.
    EXPECT_NEAR(share, 0.75, 0.06);
    EXPECT_FALSE(shots->EmitComplate) << "a last wave never ends by time";
    EXPECT_TRUE(levelObj);
}

TEST_F(LevelTest, ClocksRunOutsideActivePlayButSpawnNothing) {
    auto& level = MakeLevel<BaseLevel>([](BaseLevel& l) {
        l.MonoEnemyPerArray = {1, 1, 1};
        l.MixEnemyPerArray = {1, 1, 1};
    });
    shots->EmitComplate = false;
    level.StageStart();
    controller->CURRENT_GAME_STATUS = GAME_STATUS::Gameover;
    Run(3.5);
    EXPECT_TRUE(log.empty());
    EXPECT_NEAR(level.currentLifeTime, 3.5, 0.02);
    // The 1 s interval elapsed three times in 3.5 s and restarted each time, leaving about 0.5 s
    // on the clock. Without those restarts it would read 3.5.
    EXPECT_LT(level.currentMonoTime, 0.6f) << "an elapsed interval restarts without a spawn";

    controller->CURRENT_GAME_STATUS = GAME_STATUS::Active;
    engine::Time::SetTimeScale(0);
    Run(2);
    EXPECT_NEAR(level.currentLifeTime, 3.5, 0.02) << "paused: no clock advances";
    engine::Time::SetTimeScale(1);
    // From about 0.5 s, one more second crosses the interval once, so exactly one enemy appears.
    // Missed spawns are not made up.
    Run(1);
    EXPECT_EQ(From(Mono()).size(), 1u);
}

TEST_F(LevelTest, ScriptedFirstLevelPlacesNineEnemiesOnItsTimetable) {
    auto& level = MakeLevel<Level1>([&](Level1& l) {
        l.EnemyList = {catalogEnemies[0], catalogEnemies[1], catalogEnemies[2]};
        l.LifeTime = 30;
    });
    shots->EmitComplate = false;
    level.StageStart();
    EXPECT_EQ(shots->CurrentSpeedLevel, 10);
    // Logs the spawn made by StageStart itself at time 0, before the first step moves the clock.
    Collect();
    Run(30.1);
    struct Expected {
        double time;
        int entry;
        Key point;
    };
    // Three enemies of each entry, 3 s apart within an entry; the change from entry 1 to entry 2
    // comes after 1 s, at 15 and 16 s.
    const Expected expected[] = {{0, 0, Key::Center},  {3, 0, Key::Left1},  {6, 0, Key::Right1},
                                 {9, 1, Key::Right3},  {12, 1, Key::Left3}, {15, 1, Key::Center},
                                 {16, 2, Key::Left2},  {19, 2, Key::Right2}, {22, 2, Key::Center}};
    ASSERT_EQ(log.size(), std::size(expected));
    for (std::size_t i = 0; i < log.size(); ++i) {
        EXPECT_NEAR(log[i].time, expected[i].time, 0.05) << i;
        EXPECT_EQ(log[i].templateObj, catalogEnemies[static_cast<std::size_t>(expected[i].entry)]) << i;
        EXPECT_EQ(log[i].point, expected[i].point) << i;
    }
    EXPECT_TRUE(shots->EmitComplate);
    EXPECT_TRUE(levelObj) << "stays idle after its end";
}

TEST_F(LevelTest, TwoStreamLevelSpawnsOnBothIntervals) {
    auto& level = MakeTwoStreamLevel(2, 0.5f, 10);
    shots->EmitComplate = false;
    level.StageStart();
    EXPECT_EQ(shots->CurrentSpeedLevel, 2);
    Run(12);
    // Both streams spawn at once and then at their interval: 0, 2, 4, 6, 8 and perhaps 10 s here,
    // and 21 times at 0.5 s steps below. The tolerance of one covers the spawn that coincides with
    // the end.
    EXPECT_NEAR(static_cast<double>(From({catalogEnemies[3]}).size()), 6, 1);
    EXPECT_NEAR(static_cast<double>(From({catalogEnemies[0]}).size()), 21, 1);
    EXPECT_TRUE(shots->EmitComplate);
}

TEST_F(LevelTest, StreamsOfAnEndedLevelStayIdleWhenTheNextLevelClearsTheFlag) {
    // The mixed stream spawns at 0 and 3 s and would be due again at 6 s, after the end at 4 s.
    // The single-colour interval of 100 s leaves that stream its first spawn alone.
    auto& level = MakeTwoStreamLevel(3, 100, 4);
    shots->EmitComplate = false;
    level.StageStart();
    Run(4.5);
    ASSERT_TRUE(shots->EmitComplate);
    // The run's controller ends the level and starts the next one, which clears the shared flag
    // before this level's stream wakes again at 6 s.
    shots->EmitComplate = false;
    // Runs on to 9.5 s, past the 6 and 9 s marks where a stream revived by the cleared flag would
    // spawn.
    Run(5);
    EXPECT_EQ(From({catalogEnemies[3]}).size(), 2u);
    EXPECT_EQ(From({catalogEnemies[0]}).size(), 1u);
}

TEST_F(LevelTest, InterludesPauseTheRandomWavesOnTheirTimetables) {
    struct Step {
        double time;
        int entry;
        Key point;
    };
    struct Case {
        const char* name;
        // A function rather than a finished level, so that a case's level is made when its turn
        // comes and does not run beside the others.
        std::function<BaseLevel_FixedMix&()> make;
        std::vector<Step> steps;
        // The random spawns pause from `quietFrom` until `quietTo` seconds.
        double quietFrom, quietTo;
    };
    // Takes the common base class, so one set-up serves the four level types.
    auto setUp = [this](BaseLevel_FixedMix& l) {
        l.MonoEnemyPerArray = {1, 1, 1};
        l.MixEnemyPerArray = {1, 1, 1};
        // Longer than any case runs, so the single-colour spawns are the only random ones to look
        // at. The 30 s length likewise keeps a level from ending during its case.
        l.EmitInterval_Mix = 100;
        l.LifeTime = 30;
        l.FixedEnemyList = {fixedEnemies[0], fixedEnemies[1]};
    };
    // Step times count from StageStart. A quietFrom of 0 means the interlude begins with the
    // level, so there are no earlier random spawns to check.
    const std::vector<Case> cases = {
        {"BaseLevel_FixedMix", [&]() -> BaseLevel_FixedMix& { return MakeLevel<BaseLevel_FixedMix>(setUp); },
         {{3, 0, Key::Center}}, 3, 8.5},
        {"Level1_Fixed", [&]() -> BaseLevel_FixedMix& { return MakeLevel<Level1_Fixed>(setUp); },
         {{0.5, 0, Key::Center}, {3, 1, Key::Center}, {5.5, 0, Key::Center}, {8, 1, Key::Center}}, 0, 10.5},
        {"Level2_Fixed", [&]() -> BaseLevel_FixedMix& { return MakeLevel<Level2_Fixed>(setUp); },
         {{0.5, 0, Key::Left1}, {2.5, 0, Key::Right1}, {4.5, 1, Key::Left3}, {6.5, 1, Key::Right3}}, 0, 6.5},
        {"Level3_Fixed", [&]() -> BaseLevel_FixedMix& { return MakeLevel<Level3_Fixed>(setUp); },
         {{0.5, 0, Key::Left2}, {1, 0, Key::Right2}, {3.5, 1, Key::Left2}, {4, 1, Key::Right2},
          {6.5, 0, Key::Left2}, {7, 0, Key::Right2}, {9.5, 1, Key::Center}},
         0, 9.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        BaseLevel_FixedMix& level = c.make();
        EXPECT_FALSE(level.fixedActive);
        shots->EmitComplate = false;
        // The driver's frame count carries on from case to case, so times are compared relative to
        // this.
        const double start = static_cast<double>(driver.Frames()) * kFrame;
        level.StageStart();
        Collect();
        // The extra 2.1 s leave room for the first random spawn after the interlude, which may
        // come up to 1.05 s late.
        Run(c.quietTo + 2.1);
        const auto scripted = From(fixedEnemies);
        ASSERT_EQ(scripted.size(), c.steps.size());
        for (std::size_t i = 0; i < scripted.size(); ++i) {
            EXPECT_NEAR(scripted[i].time - start, c.steps[i].time, 0.05) << i;
            EXPECT_EQ(scripted[i].templateObj, fixedEnemies[static_cast<std::size_t>(c.steps[i].entry)]) << i;
            EXPECT_EQ(scripted[i].point, c.steps[i].point) << i;
        }
        EXPECT_FALSE(level.fixedActive);
        const auto random = From(Mono());
        for (const Spawned& s : random)
            EXPECT_FALSE(s.time - start > c.quietFrom + 0.05 && s.time - start < c.quietTo - 0.05) << s.time - start;
        const auto firstAfter = std::find_if(random.begin(), random.end(),
                                             [&](const Spawned& s) { return s.time - start >= c.quietTo - 0.05; });
        ASSERT_NE(firstAfter, random.end());
        EXPECT_LE(firstAfter->time - start, c.quietTo + 1.05) << "random spawns resume at the next elapsed interval";
        if (c.quietFrom > 0) {
            const auto before = std::count_if(random.begin(), random.end(), [&](const Spawned& s) {
                return s.time - start < c.quietFrom - 0.05;
            });
            // With a 1 s interval, spawns at about 1 and 2 s come before the interlude at 3 s; one
            // at 3 s itself falls within the margin and is not required.
            EXPECT_GE(before, 2) << "random spawns run before the interlude";
        }
        // The level still has most of its 30 s left and would go on spawning into the next case's
        // log. The step lets the destruction take effect before the next level is made.
        engine::Destroy(levelObj.Get());
        driver.Step();
    }
}

TEST_F(LevelTest, PausingFreezesAnInterlude) {
    auto& level = MakeLevel<Level2_Fixed>([&](Level2_Fixed& l) { l.FixedEnemyList = {fixedEnemies[0], fixedEnemies[1]}; });
    shots->EmitComplate = false;
    level.StageStart();
    // Level2_Fixed places its enemies at 0.5 and 2.5 s, so the pause falls in the middle of the
    // wait between them.
    Run(1.5);
    EXPECT_EQ(From(fixedEnemies).size(), 1u);
    engine::Time::SetTimeScale(0);
    Run(5);
    EXPECT_EQ(From(fixedEnemies).size(), 1u);
    EXPECT_TRUE(level.fixedActive);
    engine::Time::SetTimeScale(1);
    // Brings the unpaused time to 2.55 s, just past the second enemy's 2.5 s. Had the wait started
    // over, the enemy would still be missing.
    Run(1.05);
    EXPECT_EQ(From(fixedEnemies).size(), 2u) << "it resumes with the remaining wait";
}

TEST_F(LevelTest, TwoEnemyLevelPlacesTwoAndNeverEnds) {
    auto& level = MakeLevel<BaseLevel_Fixed>([](BaseLevel_Fixed& l) {
        // With a single non-zero weight the random pick can land on entry 1 alone, which makes the
        // template check below exact.
        l.MonoEnemyPerArray = {0, 1, 0};
        l.LifeTime = 1;
    });
    shots->EmitComplate = false;
    level.StageStart();
    EXPECT_EQ(shots->CurrentSpeedLevel, 25);
    // Five times the set LifeTime, to show that reaching it neither ends this level nor removes
    // it.
    Run(5);
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].point, Key::Left2);
    EXPECT_EQ(log[1].point, Key::Left1);
    EXPECT_EQ(log[0].templateObj, catalogEnemies[1]);
    EXPECT_FALSE(shots->EmitComplate);
    EXPECT_TRUE(levelObj);
}

}  // namespace
