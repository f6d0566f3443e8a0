/*
 * Checks how ParticleManager spreads requested effects over frames: one key or kill name starts at
 * most once a frame, and the rest wait their turn. Each test queues requests, steps the headless
 * driver and reads Played(), which records the key or kill name, the position and the frame of
 * every start. Most requests carry their own number as the x position, so a recorded start can be
 * traced back to the call that asked for it. Requests have to be queued before the step that is
 * meant to start them.
 */
#include <gtest/gtest.h>

#include <iterator>
#include <string_view>
#include <utility>

#include "audio/SoundManager.h"
#include "effects/ParticleManager.h"
#include "engine/app/HeadlessDriver.h"

namespace {

// Gives each test its own driver, sound manager and particle manager. The driver is a member, so
// it exists before SetUp creates the objects; particles only points at the component and is not
// deleted here.
class ParticleManagerTest : public ::testing::Test {
protected:
    engine::HeadlessDriver driver;
    ParticleManager* particles = nullptr;

    void SetUp() override {
        engine::GameObject::Create("SoundManager").AddComponent<SoundManager>();
        engine::GameObject& effects = engine::GameObject::Create("ParticleManager");
        particles = &effects.AddComponent<ParticleManager>();
    }
};

// Purple 1 and red 9 start in the first frame, since their keys differ. Purple 2 and purple 3
// share a key with purple 1 and follow one frame apart.
TEST_F(ParticleManagerTest, EachEffectStartsOncePerFrameInCallOrder) {
    particles->SetStackKey(EffectKeys::Fusion_Purple, {1, 0, 0});
    particles->SetStackKey(EffectKeys::TouchBullet_Red, {9, 0, 0});
    particles->SetStackKey(EffectKeys::Fusion_Purple, {2, 0, 0});
    particles->SetStackKey(EffectKeys::Fusion_Purple, {3, 0, 0});
    // None leaves no record, which is why five calls give four starts.
    particles->Emit(EffectKeys::None, {4, 0, 0});
    // Three frames are enough for the three purple requests; the fourth would expose a start too
    // many.
    driver.Step(4);
    const auto& played = particles->Played();
    ASSERT_EQ(played.size(), 4u);
    EXPECT_EQ(played[0].key, EffectKeys::Fusion_Purple);
    EXPECT_EQ(played[1].key, EffectKeys::TouchBullet_Red);
    EXPECT_EQ(played[0].frame, played[1].frame);
    // The last two purple starts sit at indexes 2 and 3 and were asked for at x 2 and 3, so the
    // index doubles as the expected position.
    for (std::size_t i : {2u, 3u}) {
        EXPECT_EQ(played[i].key, EffectKeys::Fusion_Purple);
        EXPECT_EQ(played[i].frame, played[i - 1].frame + 1);
        EXPECT_FLOAT_EQ(played[i].position.x, static_cast<float>(i));
    }
    EXPECT_TRUE(particles->FlameKeyList.empty());
}

// Keys that no template stores (outside the game's values) still start once a frame each, in order,
// among those that do.
TEST_F(ParticleManagerTest, KeysOutsideTheGamesValuesStillStartOncePerFrame) {
    const EffectKeys odd = static_cast<EffectKeys>(1000), negative = static_cast<EffectKeys>(-3);
    // Each key comes twice, and the first three entries are all different. Requests 0 to 2
    // therefore start in the first frame and 3 to 5 in the second, which keeps the call order.
    const EffectKeys asked[] = {odd, EffectKeys::Fusion_Purple, negative, odd, negative, EffectKeys::Fusion_Purple};
    for (std::size_t i = 0; i < std::size(asked); ++i) particles->SetStackKey(asked[i], {static_cast<float>(i), 0, 0});
    driver.Step(2);
    const std::pair<EffectKeys, float> expected[] = {{odd, 0}, {EffectKeys::Fusion_Purple, 1}, {negative, 2},
                                                     {odd, 3}, {negative, 4},                  {EffectKeys::Fusion_Purple, 5}};
    const auto& played = particles->Played();
    ASSERT_EQ(played.size(), std::size(expected));
    for (std::size_t i = 0; i < played.size(); ++i) {
        EXPECT_EQ(played[i].key, expected[i].first) << i;
        EXPECT_FLOAT_EQ(played[i].position.x, expected[i].second) << i;
        EXPECT_EQ(played[i].frame, played[0].frame + (i < 3 ? 0 : 1)) << i;
    }
    EXPECT_TRUE(particles->FlameKeyList.empty());
}

// A crowded field asks for far more effects than start (one per key a frame): the queues stay
// bounded, the waiting entries keep their order, and a frame still starts every key once.
TEST_F(ParticleManagerTest, QueuesStayBoundedWhenAFrameAsksForMoreThanStarts) {
    constexpr int kAsked = 2000;
    for (int i = 0; i < kAsked; ++i) {
        // Even numbers ask for purple and odd ones for red, so both keys have requests waiting
        // when the frame runs.
        particles->SetStackKey(i % 2 ? EffectKeys::TouchBullet_Red : EffectKeys::Fusion_Purple, {static_cast<float>(i), 0, 0});
        particles->SetStackKey_Kill("EnemyKill_R", {static_cast<float>(i), 0, 0});
    }
    // Taken after the flood, so the last check shows that starting effects does not reallocate the
    // queue.
    const std::size_t capacity = particles->FlameKeyList.capacity();
    EXPECT_LT(particles->FlameKeyList.size(), static_cast<std::size_t>(kAsked));
    EXPECT_LT(particles->FlameKeyList_Kill.size(), static_cast<std::size_t>(kAsked));
    const std::size_t waiting = particles->FlameKeyList.size();
    driver.Step();
    EXPECT_EQ(particles->FlameKeyList.size(), waiting - 2) << "one start per key";
    // Requests 0 and 1 have started, so request 2 is now at the front. Had the full queue made
    // room by dropping its oldest entries, a later number would be here.
    EXPECT_FLOAT_EQ(particles->FlamePositionList.front().x, 2) << "the next ones wait in order";
    EXPECT_EQ(particles->FlameKeyList.capacity(), capacity) << "never grown";
}

// Kill bursts wait by the number of their name: each name starts once a frame, in the order first
// asked, and a name with no burst behind it is recorded all the same.
TEST_F(ParticleManagerTest, EachKillNameStartsOncePerFrameInCallOrder) {
    const char* const asked[] = {"EnemyKill_R", "EnemyKill_B", "EnemyKill_R", "Nothing_Here", "EnemyKill_B",
                                 "EnemyKill_R"};
    for (std::size_t i = 0; i < std::size(asked); ++i)
        particles->SetStackKey_Kill(asked[i], {static_cast<float>(i), 0, 0});
    driver.Step(3);
    // The first frame takes the first request of each name: 0, 1 and 3. Request 3 passes request 2
    // because EnemyKill_R has already started in that frame. The second frame takes 2 and 4, the
    // third takes 5.
    const std::pair<std::string_view, float> expected[] = {{"EnemyKill_R", 0}, {"EnemyKill_B", 1}, {"Nothing_Here", 3},
                                                           {"EnemyKill_R", 2}, {"EnemyKill_B", 4}, {"EnemyKill_R", 5}};
    const auto& played = particles->Played();
    ASSERT_EQ(played.size(), std::size(expected));
    for (std::size_t i = 0; i < played.size(); ++i) {
        EXPECT_EQ(played[i].killName, expected[i].first) << i;
        EXPECT_FLOAT_EQ(played[i].position.x, expected[i].second) << i;
    }
    EXPECT_EQ(played[2].frame, played[0].frame);
    EXPECT_EQ(played[3].frame, played[0].frame + 1);
    EXPECT_EQ(played[4].frame, played[0].frame + 1);
    EXPECT_EQ(played[5].frame, played[0].frame + 2);
    EXPECT_TRUE(particles->FlameKeyList_Kill.empty());
}

// Three kills of one name in the same frame share a burst queue, so their bursts start in frames
// f, f+1 and f+2.
TEST_F(ParticleManagerTest, DefaultKillPlaysBothSoundsPerKillAndBurstsInConsecutiveFrames) {
    for (float x : {0.0f, 1.0f, 2.0f}) particles->EmitKillEffect("EnemyKill_G", {x, 0, 0});
    driver.Step(3);
    const auto& played = particles->Played();
    ASSERT_EQ(played.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(played[i].killName, "EnemyKill_G");
        EXPECT_FLOAT_EQ(played[i].position.x, static_cast<float>(i));
        if (i > 0) {
            EXPECT_EQ(played[i].frame, played[i - 1].frame + 1);
        }
    }
    int kills = 0;
    // The comparison adds 1 for a match; a total of 3 shows that the kill sound is not merged when
    // kills coincide.
    for (const auto& s : SoundManager::Instance().Played()) kills += s.key == SoundEnum::SE_EnemyKill;
    EXPECT_EQ(kills, 3);
}

}  // namespace
