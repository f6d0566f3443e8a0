// The game's own effect data through the real particle manager: every key and skin has its template, a
// kill shows its skin's burst where the enemy died, and playing effects after warm-up allocates nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "bench/AllocationCounter.h"
#include "core/GameSetup.h"
#include "effects/HitFlash.h"
#include "effects/ParticleManager.h"
#include "effects/ParticleSprite.h"
#include "engine/app/HeadlessDriver.h"
#include "engine/assets/Resources.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderService.h"
#include "engine/render/SpriteRenderer.h"
#include "field/BaseEnemy.h"
#include "save/PlayerData.h"
#include "save/SaveManager.h"
#include "support/TempDir.h"

namespace {

// Every key the manager registers at start-up, and the six kill base names.
constexpr EffectKeys kRegisteredKeys[] = {
    EffectKeys::ColorHit_Default,  EffectKeys::ColorHit_Red,      EffectKeys::ColorHit_Green,
    EffectKeys::TouchBullet_Red,   EffectKeys::TouchBullet_Green, EffectKeys::TouchBullet_Blue,
    EffectKeys::Fusion_Purple,     EffectKeys::Fusion_Yellow,     EffectKeys::Fusion_LightBlue,
    EffectKeys::Fusion_White,      EffectKeys::HideTurret_Yellow, EffectKeys::ColorHit_Yellow,
    EffectKeys::ColorHit_Blue_Bad, EffectKeys::ColorHit_Green_Bad, EffectKeys::ColorHit_Red_Bad,
    EffectKeys::Hit_PlayerLine,    EffectKeys::Fusion_Rainbow,    EffectKeys::Fusion_Red,
    EffectKeys::Fusion_Green,      EffectKeys::Fusion_Blue,       EffectKeys::EXP,
    EffectKeys::EXY,               EffectKeys::EXL,               EffectKeys::TouchEffect,
};
// There is one base name for each slot of a skin's template array. The template test walks both
// with the same index and asserts a size of 6, so a new base means changing that size as well.
const char* const kKillBases[] = {"EnemyKill_R", "EnemyKill_B", "EnemyKill_G", "EnemyKill_RB", "EnemyKill_RG", "EnemyKill_BG"};
// Skin ids run from 0 to 16, and 0 is the default skin, whose names carry no suffix.
constexpr int kSkins = 17;

// Builds the name under which the manager finds a kill burst: skin 0 uses the base as it is, other
// skins add an underscore and their suffix. With the suffix "Heart", "EnemyKill_G" becomes
// "EnemyKill_G_Heart".
std::string KillName(const char* base, int skin) {
    return skin == 0 ? std::string(base) : std::string(base) + "_" + ParticleManager::SkinSuffix(skin);
}

// An effect can consist of several particle systems across its hierarchy, so checks go over the
// whole list. The vector is built anew on each call, which allocates, so keep it out of the
// counted part of the allocation test.
std::vector<engine::ParticleSystem*> Systems(engine::GameObject& instance) {
    std::vector<engine::ParticleSystem*> systems;
    instance.GetComponentsInChildren(systems, true);
    return systems;
}

// Adds up the particles of all systems in the effect. A null instance counts as 0, so a test that
// needs the instance to exist has to assert that separately.
int LiveParticles(engine::GameObject* instance) {
    int n = 0;
    if (instance)
        for (auto* s : Systems(*instance)) n += s->ParticleCount();
    return n;
}

// The real data, a save of its own, a camera over the field and the manager from its prefab.
class EffectTemplatesTest : public ::testing::Test {
protected:
    // Declared before the driver, so it is destroyed after it: the save folder still exists while
    // the driver is torn down.
    testing_support::TempDir userDir;
    engine::HeadlessDriver driver;
    ParticleManager* particles = nullptr;

    // The seed and the data path are set before the game setup and the save manager, so whatever
    // these create already works with the fixed random sequence and the temporary folder. A failed
    // ASSERT here keeps the test body from running, which is why the tests use `particles` without
    // checking it.
    void SetUp() override {
        engine::Random::Seed(5);
        engine::Platform::SetPersistentDataPath(userDir.Path());
        ASSERT_TRUE(GameSetup::Setup(driver.GetWorld()));
        engine::GameObject& save = engine::GameObject::Create("SaveManager");
        save.AddComponent<SaveManager>();
        // Equip writes the skin id into this object, so it has to exist before the first Equip.
        SaveManager::Instance().TmpPlayerData = std::make_shared<PlayerData>();

        engine::GameObject& cameraObject = engine::GameObject::Create("Camera");
        cameraObject.SetTag("MainCamera");
        cameraObject.GetTransform().SetPosition({0, 0, -10});
        auto& camera = cameraObject.AddComponent<engine::Camera>();
        camera.orthographic = true;
        // Half the visible height: the camera sees y from -2.7 to 2.7, the 5.4 units that the
        // pixel check below converts with. Change both together.
        camera.orthographicSize = 2.7f;

        auto* prefab = engine::Resources::Load<engine::GameObject>("prefabs/managers/ParticleManager");
        ASSERT_NE(prefab, nullptr);
        particles = engine::Instantiate(*prefab).GetComponent<ParticleManager>();
        ASSERT_NE(particles, nullptr);
    }

    // The id goes into the save data first, then the manager is told to take up the skin; in the
    // reverse order it would still see the previous id.
    void Equip(int skin) {
        SaveManager::Instance().TmpPlayerData->EffectSkinId = skin;
        particles->SetSkinEffect();
    }
};

TEST_F(EffectTemplatesTest, EveryKeyAndEverySkinColourHasItsOwnTemplate) {
    for (EffectKeys key : kRegisteredKeys) {
        engine::GameObject* instance = particles->InstanceOf(key);
        ASSERT_NE(instance, nullptr) << engine::EnumTraits<EffectKeys>::Info().NameOf(static_cast<int>(key));
        EXPECT_FALSE(Systems(*instance).empty()) << instance->Name();
        // Waiting at load, not playing.
        EXPECT_EQ(LiveParticles(instance), 0) << instance->Name();
    }
    // Gathers the template pointers of all skins, 17 times 6 or 102 entries, to show at the end
    // that no two bursts share one.
    std::vector<const engine::GameObject*> templates;
    for (int skin = 0; skin < kSkins; ++skin) {
        const auto* array = particles->SkinArray(skin);
        ASSERT_NE(array, nullptr);
        // Fatal rather than an EXPECT, because the loop below indexes six entries.
        ASSERT_EQ(array->size(), 6u) << "skin " << skin;
        Equip(skin);
        for (std::size_t c = 0; c < 6; ++c) {
            ASSERT_TRUE((*array)[c]) << "skin " << skin << " colour " << c;
            templates.push_back((*array)[c].Get());
            const std::string name = KillName(kKillBases[c], skin);
            engine::GameObject* instance = particles->KillInstanceOf(name);
            ASSERT_NE(instance, nullptr) << name;
            EXPECT_FALSE(Systems(*instance).empty()) << name;
        }
    }
    // Sorting puts equal pointers next to each other, so a single adjacent_find reveals a template
    // used twice.
    std::sort(templates.begin(), templates.end());
    EXPECT_EQ(std::adjacent_find(templates.begin(), templates.end()), templates.end()) << "a template serves two bursts";
}

TEST_F(EffectTemplatesTest, AKillInTheEquippedSkinThrowsThatSkinsParticlesWhereTheEnemyDied) {
    Equip(6);
    auto* enemyPrefab = engine::Resources::Load<engine::GameObject>("prefabs/enemies/G");
    ASSERT_NE(enemyPrefab, nullptr);
    engine::GameObject& enemy = engine::Instantiate(*enemyPrefab);
    enemy.GetTransform().SetPosition({0.8f, -0.9f, 0});
    // The test only empties the health and emits nothing itself, so the burst has to come from the
    // enemy's own death during the following frames.
    enemy.GetComponent<BaseEnemy>()->CurrentHealth = 0;
    driver.Step(4);

    engine::GameObject* heart = particles->KillInstanceOf("EnemyKill_G_Heart");
    ASSERT_NE(heart, nullptr);
    EXPECT_EQ(LiveParticles(particles->KillInstanceOf("EnemyKill_G")), 0) << "the default burst played";
    int hearts = 0;
    for (engine::ParticleSystem* s : Systems(*heart)) {
        for (const engine::Particle& p : s->Particles()) {
            const engine::Vector3 at = s->WorldPosition(p);
            EXPECT_LT(std::hypot(at.x - 0.8f, at.y + 0.9f), 0.8f);
        }
        // Compares addresses, so only systems drawing this world's heart picture count as hearts.
        // The burst's other systems are held to the distance check alone.
        if (s->sprite.Get() == &EffectPictures::Of(driver.GetWorld()).Get(EffectPicture::Heart))
            hearts += s->ParticleCount();
    }
    EXPECT_GT(hearts, 0);

    // Drawn: the burst's pixels light up around the kill, the far corner of the field stays dark.
    engine::PixelImage image;
    ASSERT_TRUE(engine::RenderService::Of(driver.GetWorld()).DrawOffscreen(driver.GetWorld(), 180, 320, image));
    // Returns the largest r + g + b in a square around a world point, looking at every second
    // pixel. The world origin lies at pixel (90, 160) and one unit is about 59.3 pixels, so (0.8,
    // -0.9) becomes (137, 106), and a radius of 0.4 reaches 23 pixels to each side.
    const auto brightness = [&](float wx, float wy, float radius) {
        // 320 pixels span the camera's 5.4 world units.
        const float scale = 320 / 5.4f;
        float most = 0;
        for (int dy = -static_cast<int>(radius * scale); dy <= static_cast<int>(radius * scale); dy += 2)
            for (int dx = -static_cast<int>(radius * scale); dx <= static_cast<int>(radius * scale); dx += 2) {
                const engine::Color c = image.At(static_cast<int>(90 + wx * scale) + dx, static_cast<int>(160 + wy * scale) + dy);
                most = std::max(most, c.r + c.g + c.b);
            }
        return most;
    };
    EXPECT_GT(brightness(0.8f, -0.9f, 0.4f), 1.0f);
    EXPECT_LT(brightness(-0.9f, 1.5f, 0.4f), 0.5f);
}

// The three requests arrive before any frame runs and share one burst instance. One starts per
// frame, so the count has to grow with each step.
TEST_F(EffectTemplatesTest, ABurstQueuedThriceStartsInThreeFramesAndEarlierParticlesStay) {
    for (float x : {-1.0f, 0.0f, 1.0f}) particles->EmitKillEffect("EnemyKill_R", {x, 0, 0});
    engine::GameObject* burst = particles->KillInstanceOf("EnemyKill_R");
    ASSERT_NE(burst, nullptr);
    std::vector<int> counts;
    for (int frame = 0; frame < 3; ++frame) {
        driver.Step();
        counts.push_back(LiveParticles(burst));
    }
    EXPECT_GT(counts[0], 0);
    EXPECT_GT(counts[1], counts[0]);
    // Strict growth covers two things: another burst started, and the particles of the earlier
    // ones were not cleared by it.
    EXPECT_GT(counts[2], counts[1]);
    bool left = false, right = false;
    for (auto* s : Systems(*burst))
        for (const auto& p : s->Particles()) {
            // The limit of 0.6 lies between the middle request at 0 and the outer ones at -1 and
            // 1, so particles beyond it on both sides point to the outer requests.
            left = left || s->WorldPosition(p).x < -0.6f;
            right = right || s->WorldPosition(p).x > 0.6f;
        }
    EXPECT_TRUE(left && right) << "each play starts where its request was";
}

TEST_F(EffectTemplatesTest, PlayingEffectsAfterWarmUpAllocatesNothing) {
    Equip(14);
    const auto playAll = [&](int frame) {
        // Cycles through -0.6, -0.3, 0, 0.3 and 0.6, so consecutive frames ask for different
        // places.
        const float x = static_cast<float>(frame % 5) * 0.3f - 0.6f;
        for (EffectKeys key : kRegisteredKeys) particles->Emit(key, {x, 0.5f, 0});
        for (const char* base : kKillBases) particles->EmitKillEffect(base, {x, -0.5f, 0});
        // No such burst is among the base names; the request holds the handling of an unknown name
        // to the same zero allocations.
        particles->EmitKillEffect("EnemyKill_Unknown", {x, 0, 0});
        driver.Step();
    };
    // Warm-up: every effect has played, its buffers and the queues have their size.
    for (int frame = 0; frame < 90; ++frame) playAll(frame);
    // Only playAll runs between Start and Stop, with the same load as the warm-up. A check or a
    // message added in between could allocate and would be counted too.
    allocation_counter::Start();
    for (int frame = 0; frame < 60; ++frame) playAll(frame);
    EXPECT_EQ(allocation_counter::Stop(), 0);
    // After 150 frames of requests the journal is full and stays at its fixed capacity instead of
    // growing.
    EXPECT_EQ(particles->Played().size(), ParticleManager::Journal::capacity());
}

TEST_F(EffectTemplatesTest, ATouchShowsTheRippleAlsoWhileTheGameIsPaused) {
    engine::Time::SetTimeScale(0);
    driver.PointerDown({300, 500});
    driver.Step(3);
    driver.PointerUp({300, 500});
    EXPECT_GT(LiveParticles(particles->InstanceOf(EffectKeys::TouchEffect)), 0);
    // Restores normal time for whatever runs next in the process. The check above is an EXPECT, so
    // this is reached even when it fails.
    engine::Time::SetTimeScale(1);
}

TEST(HitFlashTest, TheSpritesTurnWhiteForThreeFramesAndGetTheirColoursBack) {
    engine::HeadlessDriver driver;
    engine::GameObject& enemy = engine::GameObject::Create("Enemy");
    auto& sprite = enemy.AddComponent<engine::SpriteRenderer>();
    // Green here and red in the second colour are well below 1, so those channels tell white from
    // the sprite's own colours. Red here is 1 either way and would prove nothing.
    sprite.color = {1, 0.35f, 0.4f, 1};
    sprite.secondColor = {0.36f, 0.6f, 1, 1};
    HitFlash flash;
    // The sprites turn white within Start itself: the loop checks frame 0 before the first Step.
    flash.Start(enemy);
    for (int frame = 0; frame < HitFlash::kFrames; ++frame) {
        EXPECT_FLOAT_EQ(sprite.color.g, 1) << "frame " << frame;
        EXPECT_FLOAT_EQ(sprite.secondColor.r, 1) << "frame " << frame;
        // A second hit during the flash keeps the colours to give back.
        if (frame == 1) flash.Start(enemy);
        flash.Step();
    }
    // Restarted at frame 1: white until three frames after it.
    EXPECT_TRUE(flash.IsFlashing());
    // The third Step since the restart, after those of frames 1 and 2, so it ends the flash.
    flash.Step();
    EXPECT_FALSE(flash.IsFlashing());
    // Had the second Start stored the colours it found, white would come back here instead of 0.35
    // and 0.36.
    EXPECT_FLOAT_EQ(sprite.color.g, 0.35f);
    EXPECT_FLOAT_EQ(sprite.secondColor.r, 0.36f);
}

}  // namespace
