// Reduced motion softens every flash: the hit flash and the effects' flash layers are dimmer and
// shorter, and no more than three start within a second; with full motion they stay as they were.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "audio/SoundManager.h"
#include "comfort/ComfortSettings.h"
#include "core/GameSetup.h"
#include "effects/FlashBudget.h"
#include "effects/HitFlash.h"
#include "effects/ParticleManager.h"
#include "engine/app/HeadlessDriver.h"
#include "engine/assets/Resources.h"
#include "engine/platform/Platform.h"
#include "engine/render/SpriteRenderer.h"
#include "support/TempDir.h"

namespace {

class ReducedFlashTest : public ::testing::Test {
protected:
    testing_support::TempDir dir;
    engine::HeadlessDriver driver;

    void SetUp() override { engine::Platform::SetPersistentDataPath(dir.Path()); }
    void Reduce(bool on) {
        ComfortSettings::Of(driver.GetWorld()).Configure(PlayerSettings::PathIn(dir.Path()), {},
                                                       PlayerSettings{.reduceMotion = on});
    }
};

TEST_F(ReducedFlashTest, TheHitFlashIsSofterShorterAndAtMostThreeASecond) {
    engine::GameObject& enemy = engine::GameObject::Create("Enemy");
    auto& sprite = enemy.AddComponent<engine::SpriteRenderer>();
    const engine::Color red{1.0f, 0.353f, 0.416f, 1};
    sprite.color = red;
    const struct {
        bool reduced;
        float g;  // the green channel while it flashes
        int frames;
    } cases[] = {{false, 1.0f, HitFlash::kFrames}, {true, 0.353f + (1 - 0.353f) * FlashBudget::kDim, HitFlash::kReducedFrames}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reduced ? "reduced" : "full");
        Reduce(c.reduced);
        HitFlash flash;
        flash.Start(enemy);
        EXPECT_NEAR(sprite.color.g, c.g, 1e-5f);
        EXPECT_EQ(sprite.color.a, 1);
        int frames = 0;
        while (flash.IsFlashing()) {
            flash.Step();
            ++frames;
        }
        EXPECT_EQ(frames, c.frames);
        EXPECT_EQ(sprite.color.g, red.g) << "the colour comes back";
        // Hits in quick succession: every one flashes at full motion, three within a second when reduced.
        driver.RunSeconds(1.1);
        int lit = 0;
        for (int hit = 0; hit < 6; ++hit) {
            flash.Start(enemy);
            lit += sprite.color.g != red.g;
            flash.Cancel();
            driver.Step(6);
        }
        EXPECT_EQ(lit, c.reduced ? 3 : 6);
        driver.RunSeconds(1.0);
        flash.Start(enemy);
        EXPECT_TRUE(flash.IsFlashing()) << "a second later the budget is back";
        flash.Cancel();
    }
}

// A hit on a flashing object shows the flash of its own colours again, at the motion setting in
// force at that hit, whatever was written to the sprite since; the end gives its own colours back.
TEST_F(ReducedFlashTest, AHitDuringTheFlashWhitensTheOwnColoursAtTheSettingOfThatHit) {
    engine::GameObject& enemy = engine::GameObject::Create("Enemy");
    auto& sprite = enemy.AddComponent<engine::SpriteRenderer>();
    const engine::Color red{1.0f, 0.353f, 0.416f, 1};
    sprite.color = red;
    sprite.secondColor = {0.2f, 0.4f, 0.6f, 0.5f};
    const engine::Color second = sprite.secondColor;
    const float dimG = 0.353f + (1 - 0.353f) * FlashBudget::kDim;
    const float dimSecondB = 0.6f + (1 - 0.6f) * FlashBudget::kDim;
    const struct {
        bool reduced;
        float g;
        float secondB;
    } hits[] = {{false, 1, 1}, {false, 1, 1}, {true, dimG, dimSecondB}, {true, dimG, dimSecondB}, {false, 1, 1}};
    Reduce(false);
    HitFlash flash;
    for (const auto& hit : hits) {
        Reduce(hit.reduced);
        if (flash.IsFlashing()) sprite.color.g = 0.9f;  // written by someone else while it flashes
        flash.Start(enemy);
        EXPECT_NEAR(sprite.color.g, hit.g, 1e-6f) << (hit.reduced ? "reduced" : "full");
        EXPECT_NEAR(sprite.secondColor.b, hit.secondB, 1e-6f);
        EXPECT_EQ(sprite.secondColor.a, second.a);
    }
    flash.Cancel();
    EXPECT_EQ(sprite.color.g, red.g);
    EXPECT_EQ(sprite.secondColor.b, second.b);
}

// A flash keeps the sprites it found on an object and its children for the next one; through every
// change of their components and of the children, a flash lights what a fresh look finds.
TEST_F(ReducedFlashTest, AFlashLightsTheSpritesAFreshLookFindsThroughEveryChange) {
    Reduce(false);
    engine::GameObject& enemy = engine::GameObject::Create("Enemy");
    std::vector<engine::SpriteRenderer*> sprites;
    const auto sprite = [&](engine::GameObject& o) -> engine::SpriteRenderer& {
        auto& s = o.AddComponent<engine::SpriteRenderer>();
        s.color = {0.2f, 0.3f, 0.4f, 1};
        sprites.push_back(&s);
        return s;
    };
    const auto child = [&](const char* name) -> engine::GameObject& {
        engine::GameObject& c = engine::GameObject::Create(name);
        c.GetTransform().SetParent(&enemy.GetTransform(), false);
        return c;
    };
    const auto lit = [&](HitFlash& flash) {
        std::vector<bool> white;
        flash.Start(enemy);
        for (const engine::SpriteRenderer* s : sprites) white.push_back(s->color.r == 1);
        flash.Cancel();
        return white;
    };
    engine::SpriteRenderer& own = sprite(enemy);
    engine::GameObject& first = child("first");
    engine::GameObject* second = nullptr;
    const struct {
        const char* name;
        std::function<void()> run;
    } steps[] = {
        {"a sprite of its own", [] {}},
        {"a child without a sprite", [] {}},
        {"a sprite on the child", [&] { sprite(first); }},
        {"a second child with a sprite", [&] { second = &child("second"); sprite(*second); }},
        {"its own sprite destroyed", [&] { engine::Destroy(&own); }},
        {"the destroyed sprite gone", [&] { std::erase(sprites, &own); driver.Step(); }},
        {"a new sprite of its own", [&] { sprite(enemy); }},
        {"the first child moved away", [&] { first.GetTransform().SetParent(nullptr); }},
        {"more children than are kept", [&] {
             for (const char* name : {"c1", "c2", "c3", "c4"}) sprite(child(name));
         }},
        {"the second child destroyed", [&] {
             std::erase(sprites, second->GetComponent<engine::SpriteRenderer>());
             engine::Destroy(second);
             driver.Step();
         }},
    };
    HitFlash kept;
    for (const auto& step : steps) {
        step.run();
        for (int look = 0; look < 2; ++look) {  // the second from what was kept
            HitFlash fresh;
            EXPECT_EQ(lit(kept), lit(fresh)) << step.name;
        }
    }
}

TEST_F(ReducedFlashTest, AnEffectsFlashLayerIsDimmerShorterAndAtMostThreeASecond) {
    ASSERT_TRUE(GameSetup::Setup(driver.GetWorld()));
    engine::GameObject::Create("SoundManager").AddComponent<SoundManager>();
    const auto* manager = engine::Resources::Load<engine::GameObject>("prefabs/managers/ParticleManager");
    ASSERT_NE(manager, nullptr);
    engine::Instantiate(*manager);
    driver.Step();
    ParticleManager& particles = ParticleManager::Instance();
    engine::GameObject* fusion = particles.InstanceOf(EffectKeys::Fusion_Purple);
    ASSERT_NE(fusion, nullptr);
    engine::ParticleSystem* flash = nullptr;
    for (engine::Transform* child : fusion->GetTransform().Children())
        if (child->GetGameObject().Name() == FlashLayer::kName) flash = child->GetGameObject().GetComponent<engine::ParticleSystem>();
    ASSERT_NE(flash, nullptr);
    const engine::Color fullColor = flash->startColor;
    const engine::ParticleRange fullLife = flash->startLifetime;

    for (const bool reduced : {true, false}) {
        SCOPED_TRACE(reduced ? "reduced" : "full");
        Reduce(reduced);
        driver.RunSeconds(1.1);
        int lit = 0;
        // The limit break's sweep sets off fusions frame after frame.
        for (int burst = 0; burst < 8; ++burst) {
            particles.Emit(EffectKeys::Fusion_Purple, {0, 0, 0});
            driver.Step(3);
            lit += flash->IsEmitting() ? 1 : 0;
            if (!reduced || burst == 0) {
                EXPECT_NEAR(flash->startColor.a, fullColor.a * (reduced ? FlashBudget::kDim : 1), 1e-5f);
                EXPECT_NEAR(flash->startLifetime.max, fullLife.max * (reduced ? FlashBudget::kShorter : 1), 1e-5f);
            }
        }
        EXPECT_EQ(lit, reduced ? 3 : 8);
    }
    EXPECT_EQ(flash->startColor.a, fullColor.a) << "full motion gives the full look back";
}

}  // namespace
