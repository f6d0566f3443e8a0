#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "bench/AllocationCounter.h"
#include "engine/app/HeadlessDriver.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsWorld.h"

namespace {

class Tally : public engine::Component {
    ENGINE_COMPONENT(Tally)
    int reports = 0;
    void OnTriggerEnter2D(engine::Collider2D&) override { ++reports; }
    void OnTriggerStay2D(engine::Collider2D&) override { ++reports; }
    void OnTriggerExit2D(engine::Collider2D&) override { ++reports; }
};

TEST(PhysicsAllocationTest, WarmedUpStepsAllocateNothing) {
    engine::HeadlessDriver driver;
    auto& physics = driver.GetWorld().Service<engine::PhysicsWorld>();
    std::vector<engine::Collider2D*> colliders;
    std::vector<Tally*> tallies;
    for (int i = 0; i < 300; ++i) {
        engine::GameObject& go = engine::GameObject::Create();
        go.SetLayer(i % 4);
        tallies.push_back(&go.AddComponent<Tally>());
        if (i % 2) colliders.push_back(&go.AddComponent<engine::CircleCollider2D>());
        else colliders.push_back(&go.AddComponent<engine::BoxCollider2D>());
    }
    // A field edge long enough to be kept out of the grid.
    engine::GameObject& edge = engine::GameObject::Create("edge");
    edge.AddComponent<engine::BoxCollider2D>().SetSize({200, 0.5f});

    // Motion repeats every period and the whole scene every cycle, so a warm-up cycle meets every
    // size the buffers need.
    constexpr int kPeriod = 40, kCycle = 2 * kPeriod;
    auto play = [&](int step) {
        const float phase = static_cast<float>(step % kPeriod) / kPeriod * 2 * engine::kPi;
        for (std::size_t i = 0; i < colliders.size(); ++i) {
            const float lane = static_cast<float>(i % 20), row = static_cast<float>(i / 20);
            colliders[i]->GetTransform().SetPosition({lane * 0.9f + std::sin(phase + lane) * 1.5f, row * 0.9f});
        }
        // Colliders leave mid-contact in the first half of a cycle and come back in the second, as pooled shots do.
        colliders[static_cast<std::size_t>(step % kPeriod)]->SetEnabled(step % kCycle >= kPeriod);
        physics.Step();
    };
    for (int step = 0; step < kCycle; ++step) play(step);

    allocation_counter::Start();
    for (int step = kCycle; step < 3 * kCycle; ++step) play(step);
    EXPECT_EQ(allocation_counter::Stop(), 0);

    int reports = 0;
    for (const Tally* t : tallies) reports += t->reports;
    EXPECT_GT(reports, 1000) << "the scene is busy enough to mean something";
    EXPECT_GT(physics.ContactCount(), 0u);
}

}  // namespace
