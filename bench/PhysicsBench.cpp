// Cost per fixed step of our trigger contacts against Box2D 2.4 sensor contacts, and against its broadphase alone, on the same moving scenes.
#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "Target.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsWorld.h"

namespace {

constexpr float kStep = 0.02f;
constexpr int kWarmupSteps = 50;
constexpr int kTimedSteps = 400;
constexpr int kRepeats = 3;
constexpr std::uint64_t kSeed = 20240611;

struct ShapeSpec {
    bool circle = false;
    float x = 0, y = 0, vx = 0, vy = 0;
    // Boxes: half extents and turn in degrees; circles: radius.
    float hx = 0, hy = 0, degrees = 0, radius = 0;
};

struct Scene {
    float side = 0;
    std::vector<ShapeSpec> shapes;
};

// A small fixed generator, so both engines and every run see the same scene.
class SplitMix {
public:
    explicit SplitMix(std::uint64_t seed) : state_(seed) {}
    float Uniform(float lo, float hi) {
        state_ += 0x9e3779b97f4a7c15ull;
        std::uint64_t z = state_;
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
        z ^= z >> 31;
        return lo + (hi - lo) * static_cast<float>(z >> 40) / static_cast<float>(1ull << 24);
    }

private:
    std::uint64_t state_;
};

// Shapes of 0.4 to 1 units on a square field of four square units per shape, moving at up to
// 4 units a second: about as crowded as a busy play field, each shape touching one or two others.
Scene MakeScene(int count) {
    SplitMix random(kSeed + static_cast<std::uint64_t>(count));
    Scene scene;
    scene.side = 2.0f * std::sqrt(static_cast<float>(count));
    for (int i = 0; i < count; ++i) {
        ShapeSpec s;
        s.circle = random.Uniform(0, 1) < 0.5f;
        s.x = random.Uniform(0, scene.side);
        s.y = random.Uniform(0, scene.side);
        s.vx = random.Uniform(-4, 4);
        s.vy = random.Uniform(-4, 4);
        if (s.circle) {
            s.radius = random.Uniform(0.2f, 0.5f);
        } else {
            s.hx = random.Uniform(0.2f, 0.5f);
            s.hy = random.Uniform(0.2f, 0.5f);
            // A third of the boxes turned, the rest upright as most field objects are.
            s.degrees = random.Uniform(0, 1) < 0.33f ? random.Uniform(0, 90) : 0;
        }
        scene.shapes.push_back(s);
    }
    return scene;
}

// Keeps a shape on the field by turning it back at the edges.
void Bounce(float side, float x, float y, float& vx, float& vy) {
    if ((x < 0 && vx < 0) || (x > side && vx > 0)) vx = -vx;
    if ((y < 0 && vy < 0) || (y > side && vy > 0)) vy = -vy;
}

struct Result {
    double microsPerStep = 0;
    double contactsPerStep = 0;
    double allocationsPerStep = 0;
};

using Clock = std::chrono::steady_clock;

double Micros(Clock::duration d) { return std::chrono::duration<double, std::micro>(d).count(); }

class Tally : public engine::Component {
    ENGINE_COMPONENT(Tally)
    long reports = 0;
    void OnTriggerEnter2D(engine::Collider2D&) override { ++reports; }
    void OnTriggerStay2D(engine::Collider2D&) override { ++reports; }
    void OnTriggerExit2D(engine::Collider2D&) override { ++reports; }
};

// Ours: game objects moved by their velocity each step, then the physics step with its reports.
Result RunZintra(const Scene& scene) {
    engine::World world(std::make_unique<engine::ManualClock>());
    auto& physics = world.Service<engine::PhysicsWorld>();
    std::vector<engine::Transform*> transforms;
    std::vector<ShapeSpec> moving = scene.shapes;
    for (const ShapeSpec& s : scene.shapes) {
        engine::GameObject& go = engine::GameObject::Create();
        go.AddComponent<Tally>();
        go.GetTransform().SetPosition({s.x, s.y});
        if (s.circle) {
            go.AddComponent<engine::CircleCollider2D>().SetRadius(s.radius);
        } else {
            go.GetTransform().SetRotation(engine::Quaternion::Euler(0, 0, s.degrees));
            go.AddComponent<engine::BoxCollider2D>().SetSize({2 * s.hx, 2 * s.hy});
        }
        transforms.push_back(&go.GetTransform());
    }
    Result result;
    Clock::duration timed{};
    long contacts = 0, allocations = 0;
    for (int step = 0; step < kWarmupSteps + kTimedSteps; ++step) {
        const bool measured = step >= kWarmupSteps;
        // Box2D allocates through malloc, so only our allocations are counted.
        if (measured) allocation_counter::Start();
        const auto start = Clock::now();
        for (std::size_t i = 0; i < transforms.size(); ++i)
            transforms[i]->Translate(engine::Vector3{moving[i].vx * kStep, moving[i].vy * kStep, 0});
        physics.Step();
        const auto end = Clock::now();
        if (measured) {
            allocations += allocation_counter::Stop();
            timed += end - start;
            contacts += static_cast<long>(physics.ContactCount());
        }
        for (std::size_t i = 0; i < transforms.size(); ++i) {
            const engine::Vector3 p = transforms[i]->Position();
            Bounce(scene.side, p.x, p.y, moving[i].vx, moving[i].vy);
        }
    }
    result.microsPerStep = Micros(timed) / kTimedSteps;
    result.contactsPerStep = static_cast<double>(contacts) / kTimedSteps;
    result.allocationsPerStep = static_cast<double>(allocations) / kTimedSteps;
    return result;
}

class Box2DListener : public b2ContactListener {
public:
    long begun = 0, ended = 0;
    void BeginContact(b2Contact*) override { ++begun; }
    void EndContact(b2Contact*) override { ++ended; }
};

// Box2D: zero-gravity dynamic bodies with sensor fixtures, moved by their velocity inside the step;
// the walk over touching contacts stands for our stay reports.
Result RunBox2D(const Scene& scene) {
    b2World world(b2Vec2(0, 0));
    Box2DListener listener;
    world.SetContactListener(&listener);
    std::vector<b2Body*> bodies;
    for (const ShapeSpec& s : scene.shapes) {
        b2BodyDef bodyDef;
        bodyDef.type = b2_dynamicBody;
        bodyDef.position.Set(s.x, s.y);
        bodyDef.angle = s.degrees * b2_pi / 180.0f;
        bodyDef.linearVelocity.Set(s.vx, s.vy);
        bodyDef.allowSleep = false;
        bodyDef.fixedRotation = true;
        b2Body* body = world.CreateBody(&bodyDef);
        b2FixtureDef fixture;
        fixture.isSensor = true;
        fixture.density = 1;
        b2CircleShape circle;
        b2PolygonShape box;
        if (s.circle) {
            circle.m_radius = s.radius;
            fixture.shape = &circle;
        } else {
            box.SetAsBox(s.hx, s.hy);
            fixture.shape = &box;
        }
        body->CreateFixture(&fixture);
        bodies.push_back(body);
    }
    Result result;
    Clock::duration timed{};
    long contacts = 0;
    for (int step = 0; step < kWarmupSteps + kTimedSteps; ++step) {
        const auto start = Clock::now();
        world.Step(kStep, 8, 3);
        long touching = 0;
        for (b2Contact* c = world.GetContactList(); c; c = c->GetNext())
            if (c->IsTouching()) ++touching;
        const auto end = Clock::now();
        if (step >= kWarmupSteps) {
            timed += end - start;
            contacts += touching;
        }
        for (b2Body* body : bodies) {
            b2Vec2 v = body->GetLinearVelocity();
            const b2Vec2 p = body->GetPosition();
            Bounce(scene.side, p.x, p.y, v.x, v.y);
            body->SetLinearVelocity(v);
        }
    }
    result.microsPerStep = Micros(timed) / kTimedSteps;
    result.contactsPerStep = static_cast<double>(contacts) / kTimedSteps;
    return result;
}

// Box2D's broadphase alone: its dynamic tree of fattened boxes, moved each step, each moved shape
// querying the tree and the candidate pairs tested with its exact shape overlap. No world, so none
// of the world's per-body work (islands, timers, contact lists) is counted.
struct TreeQuery {
    const b2DynamicTree* tree;
    const std::vector<std::unique_ptr<b2Shape>>* shapes;
    const std::vector<b2Transform>* transforms;
    int self = 0;
    long touching = 0;
    bool QueryCallback(int32 other) {
        const auto i = static_cast<std::size_t>(self);
        const auto j = static_cast<std::size_t>(reinterpret_cast<std::intptr_t>(tree->GetUserData(other)));
        // Each pair once, from its lower index.
        if (j <= i) return true;
        if (b2TestOverlap((*shapes)[i].get(), 0, (*shapes)[j].get(), 0, (*transforms)[i], (*transforms)[j])) ++touching;
        return true;
    }
};

Result RunBox2DTree(const Scene& scene) {
    b2DynamicTree tree;
    std::vector<std::unique_ptr<b2Shape>> shapes;
    std::vector<b2Transform> transforms;
    std::vector<int32> proxies;
    std::vector<ShapeSpec> moving = scene.shapes;
    auto boxOf = [&](std::size_t i) {
        b2AABB box;
        shapes[i]->ComputeAABB(&box, transforms[i], 0);
        return box;
    };
    for (std::size_t i = 0; i < scene.shapes.size(); ++i) {
        const ShapeSpec& s = scene.shapes[i];
        if (s.circle) {
            auto circle = std::make_unique<b2CircleShape>();
            circle->m_radius = s.radius;
            shapes.push_back(std::move(circle));
        } else {
            auto box = std::make_unique<b2PolygonShape>();
            box->SetAsBox(s.hx, s.hy);
            shapes.push_back(std::move(box));
        }
        transforms.emplace_back(b2Vec2(s.x, s.y), b2Rot(s.degrees * b2_pi / 180.0f));
        proxies.push_back(tree.CreateProxy(boxOf(i), reinterpret_cast<void*>(static_cast<std::intptr_t>(i))));
    }
    TreeQuery query{&tree, &shapes, &transforms};
    Result result;
    Clock::duration timed{};
    long contacts = 0;
    for (int step = 0; step < kWarmupSteps + kTimedSteps; ++step) {
        const auto start = Clock::now();
        for (std::size_t i = 0; i < moving.size(); ++i) {
            const b2Vec2 d(moving[i].vx * kStep, moving[i].vy * kStep);
            transforms[i].p += d;
            tree.MoveProxy(proxies[i], boxOf(i), d);
        }
        query.touching = 0;
        for (std::size_t i = 0; i < moving.size(); ++i) {
            query.self = static_cast<int>(i);
            tree.Query(&query, tree.GetFatAABB(proxies[i]));
        }
        const auto end = Clock::now();
        if (step >= kWarmupSteps) {
            timed += end - start;
            contacts += query.touching;
        }
        for (std::size_t i = 0; i < moving.size(); ++i)
            Bounce(scene.side, transforms[i].p.x, transforms[i].p.y, moving[i].vx, moving[i].vy);
    }
    result.microsPerStep = Micros(timed) / kTimedSteps;
    result.contactsPerStep = static_cast<double>(contacts) / kTimedSteps;
    return result;
}

// The fastest of a few runs, as the least disturbed by the rest of the machine.
template <class Run>
Result Best(const Scene& scene, Run run) {
    Result best = run(scene);
    for (int i = 1; i < kRepeats; ++i) {
        Result r = run(scene);
        if (r.microsPerStep < best.microsPerStep) best = r;
    }
    return best;
}

}  // namespace

int main() {
    std::printf("Trigger contacts, cost per fixed step of %.0f ms: mean of %d steps after %d warm-up steps, best of %d runs\n",
                kStep * 1000, kTimedSteps, kWarmupSteps, kRepeats);
    std::printf("%8s %16s %16s %14s %22s %18s %18s %16s\n", "shapes", "zintra us/step", "box2d us/step",
                "zintra/box2d", "contacts zintra/box2d", "zintra allocs/step", "b2 tree us/step", "zintra/tree");
    for (int count : {100, 1000, 5000}) {
        const Scene scene = MakeScene(count);
        const Result ours = Best(scene, RunZintra);
        const Result box2d = Best(scene, RunBox2D);
        const Result tree = Best(scene, RunBox2DTree);
        std::printf("%8d %16.2f %16.2f %14.3f %11.1f / %-9.1f %18.2f %18.2f %16.3f\n", count, ours.microsPerStep,
                    box2d.microsPerStep, ours.microsPerStep / box2d.microsPerStep, ours.contactsPerStep,
                    box2d.contactsPerStep, ours.allocationsPerStep, tree.microsPerStep,
                    ours.microsPerStep / tree.microsPerStep);
        if (count >= 1000) {
            const std::string name = "trigger_step_vs_b2tree_" + std::to_string(count);
            bench::Target(name.c_str(), ours.microsPerStep / tree.microsPerStep, "ratio", bench::Goal::AtMost, 0.5);
        }
    }
    std::printf("Box2D finds a few more contacts: its boxes carry a skin of %.3f units.\n", b2_polygonRadius);
    std::printf("b2 tree: Box2D's dynamic tree and exact overlap test alone, without its world.\n");
    return 0;
}
