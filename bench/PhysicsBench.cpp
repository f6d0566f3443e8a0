// Cost per fixed step of our trigger contacts against Box2D 2.4 sensor contacts, and against its broadphase alone, on the
// same moving scenes, with the touching pairs of every step checked against Box2D's.
#include <box2d/box2d.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <memory>
#include <string>
#include <utility>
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

// The crowd shares the default layer with the lines across the field; the field's edges have a
// layer of their own, as the game's field limits do.
constexpr int kCrowdLayer = 0;
constexpr int kEdgeLayer = 10;

struct ShapeSpec {
    bool circle = false;
    float x = 0, y = 0, vx = 0, vy = 0;
    // Boxes: half extents and turn in degrees; circles: radius.
    float hx = 0, hy = 0, degrees = 0, radius = 0;
    int layer = kCrowdLayer;
    // A field edge or a line across the field.
    bool isLong = false;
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

ShapeSpec LongBox(float x, float y, float hx, float hy, float vx, float vy, int layer) {
    ShapeSpec s;
    s.x = x;
    s.y = y;
    s.hx = hx;
    s.hy = hy;
    s.vx = vx;
    s.vy = vy;
    s.layer = layer;
    s.isLong = true;
    return s;
}

// Shapes of 0.4 to 1 units on a square field of four square units per shape, moving at up to
// 4 units a second: about as crowded as a busy play field, each shape touching one or two others.
// Around them the field's edges, still, 0.2 units thick and meeting at the corners, as the
// game's field limits are; across them three lines 0.06 units thick, as the player's lines are,
// one still and two sweeping the field (one of them upright).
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
    const float side = scene.side, half = side / 2;
    constexpr float kEdgeHalf = 0.1f, kLineHalf = 0.03f;
    scene.shapes.push_back(LongBox(0, half, kEdgeHalf, half, 0, 0, kEdgeLayer));
    scene.shapes.push_back(LongBox(side, half, kEdgeHalf, half, 0, 0, kEdgeLayer));
    scene.shapes.push_back(LongBox(half, 0, half, kEdgeHalf, 0, 0, kEdgeLayer));
    scene.shapes.push_back(LongBox(half, side, half, kEdgeHalf, 0, 0, kEdgeLayer));
    scene.shapes.push_back(LongBox(half, side / 4, half, kLineHalf, 0, 0, kCrowdLayer));
    scene.shapes.push_back(LongBox(half, 0.6f * side, half, kLineHalf, 0, 1.5f, kCrowdLayer));
    scene.shapes.push_back(LongBox(0.3f * side, half, kLineHalf, half, -2.5f, 0, kCrowdLayer));
    return scene;
}

// Keeps a shape on the field by turning it back at the edges.
void Bounce(float side, float x, float y, float& vx, float& vy) {
    if ((x < 0 && vx < 0) || (x > side && vx > 0)) vx = -vx;
    if ((y < 0 && vy < 0) || (y > side && vy > 0)) vy = -vy;
}

// Two touching shapes by their indices in the scene, the lower in the high half.
using PairKey = std::uint64_t;
PairKey KeyOf(std::size_t a, std::size_t b) {
    if (a > b) std::swap(a, b);
    return (std::uint64_t{a} << 32) | b;
}
std::size_t FirstOf(PairKey key) { return static_cast<std::size_t>(key >> 32); }
std::size_t SecondOf(PairKey key) { return static_cast<std::size_t>(key & 0xffffffffu); }
// The touching pairs of one step, in ascending order.
using StepPairs = std::vector<PairKey>;

// Which shapes our grid keeps out and tests directly, as PhysicsWorld decides it (kFewShapes and
// kOutlierExtent there): every shape of a layer of 8 shapes or fewer, and every shape whose extent
// (the larger of its width and height) is over 4 times its layer's mean.
struct GridPath {
    int longShapes = 0;
    // Long shapes kept out for their layer's few shapes, and for their size.
    int longOnFewLayer = 0, longOversized = 0;
    int others = 0, othersOut = 0;
    float crowdMeanExtent = 0, shortestLine = 0;
};

GridPath OutOfGrid(const Scene& scene, const std::vector<engine::Collider2D*>& colliders) {
    constexpr int kFewShapes = 8;
    constexpr float kOutlierExtent = 4;
    std::array<int, engine::PhysicsWorld::kLayerCount> counts{};
    std::array<float, engine::PhysicsWorld::kLayerCount> sums{};
    std::vector<float> extents;
    for (std::size_t i = 0; i < colliders.size(); ++i) {
        const engine::Shape2D shape = colliders[i]->WorldShape();
        extents.push_back(std::max(shape.max.x - shape.min.x, shape.max.y - shape.min.y));
        ++counts[scene.shapes[i].layer];
        sums[scene.shapes[i].layer] += extents.back();
    }
    GridPath path;
    path.crowdMeanExtent = sums[kCrowdLayer] / static_cast<float>(counts[kCrowdLayer]);
    path.shortestLine = std::numeric_limits<float>::infinity();
    for (std::size_t i = 0; i < colliders.size(); ++i) {
        const ShapeSpec& s = scene.shapes[i];
        const bool few = counts[s.layer] <= kFewShapes;
        const bool oversized = extents[i] > kOutlierExtent * (sums[s.layer] / static_cast<float>(counts[s.layer]));
        if (!s.isLong) {
            ++path.others;
            if (few || oversized) ++path.othersOut;
            continue;
        }
        ++path.longShapes;
        if (few) {
            ++path.longOnFewLayer;
        } else if (oversized) {
            ++path.longOversized;
        }
        if (s.layer == kCrowdLayer) path.shortestLine = std::min(path.shortestLine, extents[i]);
    }
    return path;
}

// What a checked run keeps of every step, outside its timed part.
struct Recording {
    std::vector<StepPairs> pairs;
    // Ours: where every shape was when the step tested it.
    std::vector<std::vector<b2Vec2>> places;
    GridPath path;
};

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

// Our contacts after a step. A contact needs the two shapes' bounds to meet, so every pair whose
// bounds meet (found along x in order of their lower edges) is asked, and none else can be one.
StepPairs OurPairs(const engine::PhysicsWorld& physics, const std::vector<engine::Collider2D*>& colliders) {
    struct Bounds {
        engine::Vector2 min, max;
        std::size_t index = 0;
    };
    std::vector<Bounds> bounds;
    bounds.reserve(colliders.size());
    for (std::size_t i = 0; i < colliders.size(); ++i) {
        const engine::Shape2D shape = colliders[i]->WorldShape();
        bounds.push_back({shape.min, shape.max, i});
    }
    std::sort(bounds.begin(), bounds.end(), [](const Bounds& a, const Bounds& b) { return a.min.x < b.min.x; });
    StepPairs pairs;
    for (std::size_t a = 0; a < bounds.size(); ++a)
        for (std::size_t b = a + 1; b < bounds.size() && bounds[b].min.x <= bounds[a].max.x; ++b) {
            const Bounds &p = bounds[a], &q = bounds[b];
            if (p.min.y > q.max.y || q.min.y > p.max.y) continue;
            if (physics.IsTouching(*colliders[p.index], *colliders[q.index])) pairs.push_back(KeyOf(p.index, q.index));
        }
    std::sort(pairs.begin(), pairs.end());
    if (pairs.size() != physics.ContactCount()) {
        std::fprintf(stderr, "bench_physics: %zu of our %zu contacts found by their bounds\n", pairs.size(),
                     physics.ContactCount());
        std::exit(2);
    }
    return pairs;
}

// Ours: game objects moved by their velocity each step, then the physics step with its reports.
Result RunZintra(const Scene& scene, Recording* record) {
    engine::World world(std::make_unique<engine::ManualClock>());
    auto& physics = world.Service<engine::PhysicsWorld>();
    std::vector<engine::Transform*> transforms;
    std::vector<engine::Collider2D*> colliders;
    std::vector<ShapeSpec> moving = scene.shapes;
    for (const ShapeSpec& s : scene.shapes) {
        engine::GameObject& go = engine::GameObject::Create();
        go.SetLayer(s.layer);
        go.AddComponent<Tally>();
        go.GetTransform().SetPosition({s.x, s.y});
        if (s.circle) {
            auto& circle = go.AddComponent<engine::CircleCollider2D>();
            circle.SetRadius(s.radius);
            colliders.push_back(&circle);
        } else {
            go.GetTransform().SetRotation(engine::Quaternion::Euler(0, 0, s.degrees));
            auto& box = go.AddComponent<engine::BoxCollider2D>();
            box.SetSize({2 * s.hx, 2 * s.hy});
            colliders.push_back(&box);
        }
        transforms.push_back(&go.GetTransform());
    }
    if (record) record->path = OutOfGrid(scene, colliders);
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
        if (record) {
            record->pairs.push_back(OurPairs(physics, colliders));
            auto& places = record->places.emplace_back();
            for (const engine::Transform* t : transforms) places.emplace_back(t->Position().x, t->Position().y);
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

std::unique_ptr<b2Shape> MakeB2Shape(const ShapeSpec& s) {
    if (s.circle) {
        auto circle = std::make_unique<b2CircleShape>();
        circle->m_radius = s.radius;
        return circle;
    }
    auto box = std::make_unique<b2PolygonShape>();
    box->SetAsBox(s.hx, s.hy);
    return box;
}

b2Rot TurnOf(const ShapeSpec& s) { return b2Rot(s.degrees * b2_pi / 180.0f); }

class Box2DListener : public b2ContactListener {
public:
    long begun = 0, ended = 0;
    void BeginContact(b2Contact*) override { ++begun; }
    void EndContact(b2Contact*) override { ++ended; }
};

// Box2D: zero-gravity dynamic bodies with sensor fixtures, moved by their velocity inside the step;
// the walk over touching contacts stands for our stay reports. The still field edges are dynamic
// bodies too: the world makes no contacts between two static bodies, and the edges meet at the corners.
Result RunBox2D(const Scene& scene, Recording* record) {
    b2World world(b2Vec2(0, 0));
    Box2DListener listener;
    world.SetContactListener(&listener);
    std::vector<b2Body*> bodies;
    for (std::size_t i = 0; i < scene.shapes.size(); ++i) {
        const ShapeSpec& s = scene.shapes[i];
        b2BodyDef bodyDef;
        bodyDef.type = b2_dynamicBody;
        bodyDef.position.Set(s.x, s.y);
        bodyDef.angle = s.degrees * b2_pi / 180.0f;
        bodyDef.linearVelocity.Set(s.vx, s.vy);
        bodyDef.allowSleep = false;
        bodyDef.fixedRotation = true;
        bodyDef.userData.pointer = i;
        b2Body* body = world.CreateBody(&bodyDef);
        b2FixtureDef fixture;
        fixture.isSensor = true;
        fixture.density = 1;
        const std::unique_ptr<b2Shape> shape = MakeB2Shape(s);
        fixture.shape = shape.get();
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
        if (record) {
            StepPairs& pairs = record->pairs.emplace_back();
            for (b2Contact* c = world.GetContactList(); c; c = c->GetNext())
                if (c->IsTouching())
                    pairs.push_back(KeyOf(c->GetFixtureA()->GetBody()->GetUserData().pointer,
                                          c->GetFixtureB()->GetBody()->GetUserData().pointer));
            std::sort(pairs.begin(), pairs.end());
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
template <class OnTouch>
struct TreeQuery {
    const b2DynamicTree& tree;
    const std::vector<std::unique_ptr<b2Shape>>& shapes;
    const std::vector<b2Transform>& transforms;
    OnTouch onTouch;
    std::size_t self = 0;
    bool QueryCallback(int32 other) {
        const auto j = static_cast<std::size_t>(reinterpret_cast<std::intptr_t>(tree.GetUserData(other)));
        // Each pair once, from its lower index.
        if (j <= self) return true;
        if (b2TestOverlap(shapes[self].get(), 0, shapes[j].get(), 0, transforms[self], transforms[j])) onTouch(self, j);
        return true;
    }
    void QueryEach(const std::vector<int32>& proxies) {
        for (self = 0; self < proxies.size(); ++self) tree.Query(this, tree.GetFatAABB(proxies[self]));
    }
};

Result RunBox2DTree(const Scene& scene, Recording* record) {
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
        shapes.push_back(MakeB2Shape(s));
        transforms.emplace_back(b2Vec2(s.x, s.y), TurnOf(s));
        proxies.push_back(tree.CreateProxy(boxOf(i), reinterpret_cast<void*>(static_cast<std::intptr_t>(i))));
    }
    long touching = 0;
    TreeQuery query{tree, shapes, transforms, [&touching](std::size_t, std::size_t) { ++touching; }};
    StepPairs* recorded = nullptr;
    TreeQuery recorder{tree, shapes, transforms,
                       [&recorded](std::size_t i, std::size_t j) { recorded->push_back(KeyOf(i, j)); }};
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
        touching = 0;
        query.QueryEach(proxies);
        const auto end = Clock::now();
        if (step >= kWarmupSteps) {
            timed += end - start;
            contacts += touching;
        }
        if (record) {
            // The same queries again, untimed, keeping the pairs.
            recorded = &record->pairs.emplace_back();
            recorder.QueryEach(proxies);
            std::sort(recorded->begin(), recorded->end());
            auto& places = record->places.emplace_back();
            for (const b2Transform& t : transforms) places.push_back(t.p);
        }
        for (std::size_t i = 0; i < moving.size(); ++i)
            Bounce(scene.side, transforms[i].p.x, transforms[i].p.y, moving[i].vx, moving[i].vy);
    }
    result.microsPerStep = Micros(timed) / kTimedSteps;
    result.contactsPerStep = static_cast<double>(contacts) / kTimedSteps;
    return result;
}

// The fastest of a few runs, as the least disturbed by the rest of the machine; the first one
// records its steps.
template <class Run>
Result Best(const Scene& scene, Run run, Recording& record) {
    Result best = run(scene, &record);
    for (int i = 1; i < kRepeats; ++i) {
        Result r = run(scene, nullptr);
        if (r.microsPerStep < best.microsPerStep) best = r;
    }
    return best;
}

// Pairs that only one side has in a step, sorted out.
struct Check {
    long steps = 0, compared = 0, stepApart = 0, skin = 0, mismatched = 0;
};

// A shape where a step tested it, in double precision, so that how far apart two shapes are is
// judged more finely than either engine's floats can tell.
struct Solid {
    bool circle = false;
    double x = 0, y = 0;
    // A box's unit x axis and half extents; a circle's radius.
    double ux = 1, uy = 0, hx = 0, hy = 0, radius = 0;
};

Solid SolidOf(const ShapeSpec& s, b2Vec2 place) {
    const double turn = static_cast<double>(s.degrees) * std::acos(-1.0) / 180;
    return {s.circle, place.x, place.y, std::cos(turn), std::sin(turn), s.hx, s.hy, s.radius};
}

double PointToBox(const Solid& box, double x, double y) {
    const double dx = x - box.x, dy = y - box.y;
    const double ex = std::max(std::abs(dx * box.ux + dy * box.uy) - box.hx, 0.0);
    const double ey = std::max(std::abs(dy * box.ux - dx * box.uy) - box.hy, 0.0);
    return std::hypot(ex, ey);
}

// The box's farthest reach from its centre along a unit axis.
double Reach(const Solid& box, double ax, double ay) {
    return box.hx * std::abs(ax * box.ux + ay * box.uy) + box.hy * std::abs(ay * box.ux - ax * box.uy);
}

// How far apart two shapes are; at or under zero they overlap.
double Gap(const Solid& a, const Solid& b) {
    if (a.circle && b.circle) return std::hypot(b.x - a.x, b.y - a.y) - a.radius - b.radius;
    if (a.circle || b.circle) {
        const Solid& circle = a.circle ? a : b;
        const Solid& box = a.circle ? b : a;
        return PointToBox(box, circle.x, circle.y) - circle.radius;
    }
    // Separating axes: the boxes overlap unless one of their four face normals parts them.
    double parted = -std::numeric_limits<double>::infinity();
    for (const Solid* box : {&a, &b})
        for (const auto& [ax, ay] : {std::pair{box->ux, box->uy}, std::pair{-box->uy, box->ux}})
            parted = std::max(parted,
                              std::abs((b.x - a.x) * ax + (b.y - a.y) * ay) - Reach(a, ax, ay) - Reach(b, ax, ay));
    if (parted <= 0) return parted;
    // Two boxes apart are closest at a corner of one of them.
    double gap = std::numeric_limits<double>::infinity();
    for (const auto& [box, other] : {std::pair{&a, &b}, std::pair{&b, &a}})
        for (const double sx : {-1.0, 1.0})
            for (const double sy : {-1.0, 1.0})
                gap = std::min(gap, PointToBox(*other, box->x + sx * box->hx * box->ux - sy * box->hy * box->uy,
                                               box->y + sx * box->hx * box->uy + sy * box->hy * box->ux));
    return gap;
}

// Box2D counts two shapes as touching while the distance of their cores is under their radii, and
// gives each polygon a radius of b2_polygonRadius: a pair of boxes touches up to two skins apart.
double SkinOf(const Scene& scene, PairKey key) {
    const auto skin = [&](std::size_t i) { return scene.shapes[i].circle ? 0.0 : double{b2_polygonRadius}; };
    return skin(FirstOf(key)) + skin(SecondOf(key));
}

// Both engines place and test shapes in floats, so neither can tell a gap finer than a few units
// in the last place of the coordinates.
double Resolution(const Solid& a, const Solid& b) {
    const double largest = std::max({1.0, std::abs(a.x), std::abs(a.y), std::abs(b.x), std::abs(b.y)});
    return 4 * double{std::numeric_limits<float>::epsilon()} * largest;
}

void PrintMismatch(const Scene& scene, const std::vector<b2Vec2>& places, const char* side, int step, PairKey key,
                   bool ours, double gap) {
    const auto describe = [&](std::size_t i) {
        const ShapeSpec& s = scene.shapes[i];
        char text[160];
        if (s.circle) {
            std::snprintf(text, sizeof text, "%zu (circle r %.9g at %.9g, %.9g)", i, s.radius, places[i].x,
                          places[i].y);
        } else {
            std::snprintf(text, sizeof text, "%zu (box %.9g x %.9g turned %.9g at %.9g, %.9g)", i, 2 * s.hx, 2 * s.hy,
                          s.degrees, places[i].x, places[i].y);
        }
        return std::string(text);
    };
    std::printf("mismatch against the %s at step %d: shapes %s and %s, touching in %s only, %.3g apart\n", side, step,
                describe(FirstOf(key)).c_str(), describe(SecondOf(key)).c_str(), ours ? "ours" : "Box2D's", gap);
}

// Compares our pairs with Box2D's step by step. `lag` is how many steps Box2D's pairs come after
// ours: its step n tested the places that our step n - lag tested. A pair that only one side has
// is allowed when the other has it in its step that tested the same places (ours only at n, theirs
// at n + lag; theirs only at n, ours at n - lag), or when it is Box2D's alone and the two shapes
// are within its skin of touching; anything else is a mismatch.
Check ComparePairs(const Scene& scene, const char* side, const Recording& ours, const Recording& theirs, int lag) {
    constexpr int kMismatchesShown = 5;
    Check check;
    const int steps = static_cast<int>(ours.pairs.size());
    for (int n = lag; n + lag < steps; ++n) {
        ++check.steps;
        const StepPairs& a = ours.pairs[static_cast<std::size_t>(n)];
        const StepPairs& b = theirs.pairs[static_cast<std::size_t>(n)];
        std::size_t i = 0, j = 0;
        while (i < a.size() || j < b.size()) {
            ++check.compared;
            const bool oursOnly = j == b.size() || (i < a.size() && a[i] < b[j]);
            const bool theirsOnly = !oursOnly && (i == a.size() || b[j] < a[i]);
            if (!oursOnly && !theirsOnly) {
                ++i;
                ++j;
                continue;
            }
            const PairKey key = oursOnly ? a[i++] : b[j++];
            const StepPairs& other = oursOnly ? theirs.pairs[static_cast<std::size_t>(n + lag)]
                                              : ours.pairs[static_cast<std::size_t>(n - lag)];
            if (lag > 0 && std::binary_search(other.begin(), other.end(), key)) {
                ++check.stepApart;
                continue;
            }
            // Where the side that has the pair tested it.
            const auto& places = ours.places[static_cast<std::size_t>(oursOnly ? n : n - lag)];
            const std::size_t first = FirstOf(key), second = SecondOf(key);
            const Solid u = SolidOf(scene.shapes[first], places[first]);
            const Solid v = SolidOf(scene.shapes[second], places[second]);
            const double gap = Gap(u, v), resolution = Resolution(u, v);
            // Box2D rounds too, so a gap a little over its skin may still touch there.
            if (theirsOnly && gap > 0 && gap <= SkinOf(scene, key) + resolution) {
                ++check.skin;
                continue;
            }
            if (check.mismatched++ < kMismatchesShown) PrintMismatch(scene, places, side, n, key, oursOnly, gap);
        }
    }
    return check;
}

// Steps whose places differ between two recordings.
long StepsPlacedApart(const Recording& a, const Recording& b) {
    long apart = 0;
    for (std::size_t n = 0; n < a.places.size(); ++n) {
        const auto& p = a.places[n];
        const auto& q = b.places[n];
        const bool same = std::equal(p.begin(), p.end(), q.begin(), q.end(),
                                     [](b2Vec2 u, b2Vec2 v) { return u.x == v.x && u.y == v.y; });
        apart += same ? 0 : 1;
    }
    return apart;
}

}  // namespace

int main() {
    std::printf("Trigger contacts, cost per fixed step of %.0f ms: mean of %d steps after %d warm-up steps, best of %d runs\n",
                kStep * 1000, kTimedSteps, kWarmupSteps, kRepeats);
    std::printf("%8s %16s %16s %14s %22s %18s %18s %16s\n", "shapes", "zintra us/step", "box2d us/step",
                "zintra/box2d", "contacts zintra/box2d", "zintra allocs/step", "b2 tree us/step", "zintra/tree");
    struct Checked {
        int count;
        GridPath path;
        Check tree, world;
        long placedApart;
    };
    std::vector<Checked> checked;
    for (int count : {100, 1000, 5000}) {
        const Scene scene = MakeScene(count);
        Recording ourSteps, worldSteps, treeSteps;
        const Result ours = Best(scene, RunZintra, ourSteps);
        const Result box2d = Best(scene, RunBox2D, worldSteps);
        const Result tree = Best(scene, RunBox2DTree, treeSteps);
        std::printf("%8d %16.2f %16.2f %14.3f %11.1f / %-9.1f %18.2f %18.2f %16.3f\n", count, ours.microsPerStep,
                    box2d.microsPerStep, ours.microsPerStep / box2d.microsPerStep, ours.contactsPerStep,
                    box2d.contactsPerStep, ours.allocationsPerStep, tree.microsPerStep,
                    ours.microsPerStep / tree.microsPerStep);
        if (count >= 1000) {
            const std::string name = "trigger_step_vs_b2tree_" + std::to_string(count);
            bench::Target(name.c_str(), ours.microsPerStep / tree.microsPerStep, "ratio", bench::Goal::AtMost, 0.5);
        }
        const Check treeCheck = ComparePairs(scene, "tree", ourSteps, treeSteps, 0);
        const Check worldCheck = ComparePairs(scene, "world", ourSteps, worldSteps, 1);
        checked.push_back({count, ourSteps.path, treeCheck, worldCheck, StepsPlacedApart(ourSteps, treeSteps)});
        const std::string name = "trigger_pairs_mismatched_" + std::to_string(count);
        bench::Target(name.c_str(), static_cast<double>(treeCheck.mismatched + worldCheck.mismatched), "pairs",
                      bench::Goal::AtMost, 0);
    }
    std::printf("Shapes: the crowd; each scene also has the 7 long shapes. Box2D finds a few more contacts: its boxes\n"
                "carry a skin of %.3f units.\n",
                b2_polygonRadius);
    std::printf("b2 tree: Box2D's dynamic tree and exact overlap test alone, without its world.\n");

    std::printf("\nTouching pairs, step by step, ours against Box2D's (pairs that only one side has: found a step apart,\n"
                "within Box2D's skin, or mismatched)\n");
    std::printf("%8s %6s %6s %12s %11s %8s %11s %14s\n", "shapes", "box2d", "steps", "pairs", "step apart", "skin",
                "mismatched", "places differ");
    for (const Checked& c : checked) {
        for (const auto& [side, check] : {std::pair{"tree", c.tree}, std::pair{"world", c.world}}) {
            std::printf("%8d %6s %6ld %12ld %11ld %8ld %11ld", c.count, side, check.steps, check.compared,
                        check.stepApart, check.skin, check.mismatched);
            if (side[0] == 't') {
                std::printf(" %14ld\n", c.placedApart);
            } else {
                std::printf(" %14s\n", "");
            }
        }
    }
    std::printf("The tree moves every shape and then queries, as our step moves the objects and then tests: both test\n"
                "the same places in the same step, so a pair one of them lacks is never a step's shift. Box2D's world\n"
                "finds and updates its contacts before it moves the bodies (b2World::Step collides, then solves): its\n"
                "step n holds the pairs of the places our step n - 1 tested, so a pair we have at step n and it has at\n"
                "n + 1, or that it has at n and we had at n - 1, is that shift. Skin: a pair Box2D has alone whose shapes\n"
                "are apart (measured in doubles) by no more than b2_polygonRadius (%.3f) for each box of the two, give\n"
                "or take a few units in the last place of the floats there. Places differ: steps in which the tree's\n"
                "shapes were not where ours were, to the bit.\n",
                b2_polygonRadius);

    std::printf("\nLong shapes (4 field edges, 3 lines across), which our grid keeps out and tests directly:\n");
    for (const Checked& c : checked) {
        const GridPath& p = c.path;
        std::printf("%8d shapes: %d of %d long shapes kept out of the grid (%d on a layer of 8 or fewer, %d over 4 times"
                    " their layer's mean extent: lines of %.1f against a mean of %.2f); %d of %d others\n",
                    c.count, p.longOnFewLayer + p.longOversized, p.longShapes, p.longOnFewLayer, p.longOversized,
                    p.shortestLine, p.crowdMeanExtent, p.othersOut, p.others);
    }
    return 0;
}
