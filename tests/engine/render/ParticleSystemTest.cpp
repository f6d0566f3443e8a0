/*
 * Runs ParticleSystem in a headless world, one frame at a time, and compares what it holds or
 * draws with numbers worked out by hand or by plain reference code. A case changes fields of the
 * settings from Quiet, Add puts a copy on a new object, the driver steps frames, and the case then
 * reads the particles, colours or pixels. Settings must be complete before Add, since later
 * changes to them don't reach the copy. A burst particle has age 0 at the end of the frame it is
 * born in, hence steps written as `1 + n`. Cases in a loop share one world, so they destroy their
 * object and step a frame before the next begins.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "bench/AllocationCounter.h"
#include "engine/app/HeadlessDriver.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Resources.h"
#include "engine/core/Random.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleRegistry.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderService.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/Sprite.h"

using namespace engine;

namespace {

constexpr float kFrame = static_cast<float>(HeadlessDriver::kFrameSeconds);

// Still particles that live long and nothing emitted unless a case asks; tests change what they test.
ParticleSystem Quiet() {
    // Fields not set here keep the defaults of ParticleSystem, and some cases lean on them, such
    // as the room for 200 particles and the upward direction.
    ParticleSystem s;
    s.rateOverTime = 0;
    // Equal ends give a fixed value; 10 s outlasts the runs here, so particles die only where a
    // case shortens this.
    s.startLifetime = {10, 10};
    s.startSpeed = {0, 0};
    s.coneAngle = 0;
    s.duration = 5;
    s.simulationSpace = ParticleSpace::World;
    return s;
}

// Owns the driver, and with it the world, for a single test. gtest builds a new fixture for each
// test, so objects don't carry over from one test to another, only between the cases inside one.
class ParticleSystemTest : public ::testing::Test {
protected:
    HeadlessDriver driver;

    // A system with `settings` on a new object at `position`, woken and enabled as a loaded one is.
    ParticleSystem& Add(const ParticleSystem& settings, Vector3 position = {}) {
        GameObject& go = GameObject::Create("Effect");
        // Placed before the component is attached, so the system is already at its position when
        // it wakes.
        go.GetTransform().SetPosition(position);
        // The component is a copy of `settings`, so one settings object can serve several systems.
        // The object owns it, and the reference returned is good only until that object is
        // destroyed.
        return static_cast<ParticleSystem&>(go.AttachComponent(std::make_unique<ParticleSystem>(settings)));
    }
    // Rounds to the nearest whole frame rather than cutting off: 0.45 s at 1/60 s a frame is 27
    // frames, even if the float division comes out slightly below 27.
    void Seconds(float seconds) { driver.Step(static_cast<int>(std::lround(seconds / kFrame))); }
};

TEST_F(ParticleSystemTest, BurstsAndRateEmitAtTheirTimes) {
    struct Case {
        const char* name;
        std::vector<ParticleBurst> bursts;
        float rate;
        float duration;
        bool looping;
        float seconds;
        int expected;
    };
    // The counts follow from the times. Three cycles of 5 set 0.2 s apart come at 0, 0.2 and 0.4
    // s, so 10 are out by 0.3 s and 15 by 1.5 s. A 0.5 s loop starts at 0, 0.5 and 1 s, giving 3 *
    // 4 = 12 by 1.2 s. Rates keep whole particles only: 30.5 for 1 s gives 30, and 21 for 0.5 s
    // gives 10, plus a burst of 7 makes 17. These rates end on a half, well away from a whole
    // number that rounding could tip either way.
    const Case cases[] = {
        {"a burst at the start shows in the first frame", {{0, 12, 1, 0}}, 0, 1, false, kFrame, 12},
        {"a later burst waits for its time", {{0.5f, 12, 1, 0}}, 0, 1, false, 0.45f, 0},
        {"a later burst comes at its time", {{0.5f, 12, 1, 0}}, 0, 1, false, 0.55f, 12},
        {"repeats come one interval apart", {{0, 5, 3, 0.2f}}, 0, 1, false, 0.3f, 10},
        {"repeats stop after their cycles", {{0, 5, 3, 0.2f}}, 0, 1, false, 1.5f, 15},
        {"a loop bursts again each cycle", {{0, 4, 1, 0}}, 0, 0.5f, true, 1.2f, 12},
        {"a burst past the duration never comes", {{0.6f, 4, 1, 0}}, 0, 0.5f, false, 2, 0},
        {"the rate runs for the duration only", {}, 30.5f, 1, false, 2, 30},
        {"rate and bursts add up", {{0.25f, 7, 1, 0}}, 21, 0.5f, false, 1, 17},
        {"a full buffer drops the rest of a burst", {{0, 300, 1, 0}}, 0, 1, false, kFrame, 200},
    };
    for (const Case& c : cases) {
        ParticleSystem s = Quiet();
        s.bursts = c.bursts;
        s.rateOverTime = c.rate;
        s.duration = c.duration;
        s.looping = c.looping;
        ParticleSystem& system = Add(s);
        Seconds(c.seconds);
        EXPECT_EQ(system.ParticleCount(), c.expected) << c.name;
        EXPECT_LE(system.ParticleCount(), system.Capacity()) << c.name;
        // Without this the old system would stay in the world through the following cases.
        Destroy(&system.GetGameObject());
        driver.Step();
    }
}

TEST_F(ParticleSystemTest, ABurstIsGoneRightAfterItsLongestLifetime) {
    ParticleSystem s = Quiet();
    s.bursts = {{0, 40, 1, 0}};
    // Emission ends long before the particles do, so the final IsAlive check depends on the
    // particles alone.
    s.duration = 0.2f;
    s.startLifetime = {0.5f, 1.0f};
    ParticleSystem& system = Add(s);
    driver.Step();
    ASSERT_EQ(system.ParticleCount(), 40);
    for (const Particle& p : system.Particles()) {
        EXPECT_GE(p.lifetime, 0.5f);
        EXPECT_LE(p.lifetime, 1.0f);
    }
    // Frames after the burst's frame: none dies before the shortest lifetime, all are gone after the longest.
    driver.Step(29);
    EXPECT_EQ(system.ParticleCount(), 40) << "0.48 s";
    driver.Step(32);
    EXPECT_EQ(system.ParticleCount(), 0) << "1.02 s";
    EXPECT_FALSE(system.IsAlive());
}

TEST_F(ParticleSystemTest, ColourAndSizeFollowTheirKeysOverLife) {
    ParticleSystem s = Quiet();
    // A start alpha of 0.5 shows that key colours are multiplied by the start colour rather than
    // replacing it.
    s.startColor = {1, 1, 1, 0.5f};
    // Out of order on purpose: a designer's keys are put in time order when the system wakes.
    s.colorOverLife = {{1, {0, 0, 1, 0}}, {0, {1, 0, 0, 1}}, {0.5f, {0, 1, 0, 1}}};
    s.sizeOverLife = {{0.5f, 2}, {1, 0}};
    s.startSize = {0.4f, 0.4f};
    ParticleSystem& system = Add(s);
    struct Case {
        float life;
        Color color;
        float size;
    };
    // At 0.75 of life the colour is halfway between the green and blue keys, (0, 0.5, 0.5, 0.5),
    // and the start alpha halves the last to 0.25. The size factor is halfway from 2 to 0, so 1 *
    // 0.4 = 0.4. At 0 the first size factor, 2, already holds, giving 0.8.
    const Case cases[] = {
        {0, {1, 0, 0, 0.5f}, 0.8f},       // before the first size key: its value
        {0.25f, {0.5f, 0.5f, 0, 0.5f}, 0.8f},
        {0.5f, {0, 1, 0, 0.5f}, 0.8f},
        {0.75f, {0, 0.5f, 0.5f, 0.25f}, 0.4f},
        {1, {0, 0, 1, 0}, 0},
    };
    for (const Case& c : cases) {
        // Built by hand, so ColorOf and SizeOf are tested at exact fractions of life without
        // stepping. Only the fields they need for that are set.
        Particle p;
        p.lifetime = 2;
        p.age = 2 * c.life;
        p.startSize = 0.4f;
        const Color color = system.ColorOf(p);
        EXPECT_NEAR(color.r, c.color.r, 1e-5f) << c.life;
        EXPECT_NEAR(color.g, c.color.g, 1e-5f) << c.life;
        EXPECT_NEAR(color.b, c.color.b, 1e-5f) << c.life;
        EXPECT_NEAR(color.a, c.color.a, 1e-5f) << c.life;
        EXPECT_NEAR(system.SizeOf(p), c.size, 1e-5f) << c.life;
    }

    // The same through a running system: a particle a quarter into its life.
    system.Emit(1);
    // Emitted between frames, this particle is aged by all 30 steps, unlike a burst particle,
    // which has its first frame free.
    driver.Step(30);
    ASSERT_EQ(system.ParticleCount(), 1);
    const Particle& p = system.Particles()[0];
    EXPECT_NEAR(p.age, 0.5f, 1e-4f);
    // The lifetime from Quiet is 10 s, so an age of 0.5 s is 0.05 of the life. The green key is at
    // 0.5, and 0.05 / 0.5 = 0.1.
    EXPECT_NEAR(system.ColorOf(p).g, 0.1f, 1e-4f) << "a tenth of the way from red to green";
}

// Compares 45 accumulated steps with the closed solution of dv/dt = g - k * v. The step therefore
// has to be exact for a constant pull: a plain Euler step would be about 9.8 * 0.75 / 60 / 2 =
// 0.06 off in the throw, far outside the 1e-3 allowed for rounding.
TEST_F(ParticleSystemTest, GravityAndDragMoveParticlesAsTheirEquationSays) {
    struct Case {
        const char* name;
        Vector2 gravity;
        float drag;
        Vector2 direction;
        float speed;
    };
    // Directions are deliberately not of unit length, so a system that failed to normalise them
    // would launch its particle too fast: (1, 1) at speed 4 must start at about 2.83 along each
    // axis.
    const Case cases[] = {
        {"free flight", {0, 0}, 0, {1, 0}, 3},
        {"a throw under gravity", {0, -9.8f}, 0, {1, 1}, 4},
        {"drag alone", {0, 0}, 2, {0, 1}, 5},
        {"gravity and drag", {1, -6}, 1.5f, {-1, 2}, 6},
    };
    constexpr int kFrames = 45;
    for (const Case& c : cases) {
        ParticleSystem s = Quiet();
        s.gravity = c.gravity;
        s.drag = c.drag;
        s.direction = c.direction;
        s.startSpeed = {c.speed, c.speed};
        s.bursts = {{0, 1, 1, 0}};
        ParticleSystem& system = Add(s, {1, 2, 0});
        // The extra frame fires the burst; the particle then moves for kFrames frames.
        driver.Step(1 + kFrames);
        ASSERT_EQ(system.ParticleCount(), 1) << c.name;
        const Particle& p = system.Particles()[0];
        // The age the particle itself reports is used, so rounding in the summed time doesn't
        // count as an error of position. The check below ties that age to the frame count.
        const float t = p.age;
        EXPECT_NEAR(t, kFrames * kFrame, 1e-4f) << c.name;

        const Vector2 v0 = c.direction / c.direction.Length() * c.speed;
        const float k = c.drag;
        const auto along = [&](float v, float g) {
            // Without drag the general formula would divide by zero, so its limit for small k is
            // used.
            if (k == 0) return v * t + 0.5f * g * t * t;
            return g / k * t + (v - g / k) * (1 - std::exp(-k * t)) / k;
        };
        EXPECT_NEAR(p.position.x, 1 + along(v0.x, c.gravity.x), 1e-3f) << c.name;
        EXPECT_NEAR(p.position.y, 2 + along(v0.y, c.gravity.y), 1e-3f) << c.name;
        Destroy(&system.GetGameObject());
        driver.Step();
    }
}

// Each step moves every particle by the sums of the drag equation, to the bit, and a particle that
// runs out takes the last one's place, which is stepped in its turn; checked over steps in which
// particles of many lifetimes run out, with and without drag.
TEST_F(ParticleSystemTest, AStepMovesEachParticleByItsSumsAndTheLastTakesARunOutPlace) {
    // The two values take the two forms of the step: without drag the sums are plain products,
    // with drag they need exponentials.
    for (const float drag : {0.0f, 1.7f}) {
        SCOPED_TRACE(drag);
        ParticleSystem s = Quiet();
        s.gravity = {0.5f, -4};
        s.drag = drag;
        // A half angle of 180 degrees sends particles in all directions, so both signs of velocity
        // are covered.
        s.coneAngle = 180;
        s.startSpeed = {0.5f, 6};
        s.startLifetime = {0.02f, 0.4f};
        s.angularVelocity = {-90, 90};
        s.maxParticles = 64;
        ParticleSystem& system = Add(s, {1, 2, 0});
        // Fills the buffer at once. No driver frame runs from here until the checks are done, so
        // the explicit Step calls below are the only thing that ages these particles.
        ASSERT_EQ(system.Emit(64), 64);
        const float dt = kFrame;
        const float k = drag;
        const float decay = k > 0 ? std::exp(-k * dt) : 1.0f;
        // The distance covered per unit of starting speed in one step, (1 - exp(-k * dt)) / k.
        // expm1 keeps the digits that subtracting from 1 would lose when k * dt is small, here
        // about 0.028. As results are compared for equality, these expressions must keep the form
        // and order of the system's own arithmetic.
        const float travel = k > 0 ? -std::expm1(-k * dt) / k : dt;
        const Vector3 g{s.gravity.x, s.gravity.y, 0};
        // What gravity alone adds to the position in a step, as `pull` below is what it adds to
        // the velocity. Both tend to their dragless forms as k goes to 0.
        const Vector3 drift = k > 0 ? g / k * (dt - travel) : g * (0.5f * dt * dt);
        const Vector3 pull = k > 0 ? g / k * (1 - decay) : g * dt;
        int ranOut = 0;
        for (int step = 0; step < 18; ++step) {
            // A fresh copy of the system's state before each step, so an error shows in the step
            // that makes it instead of building up.
            std::vector<Particle> expected(system.Particles().begin(), system.Particles().end());
            for (std::size_t i = 0; i < expected.size();) {
                Particle& p = expected[i];
                p.age += dt;
                if (p.age >= p.lifetime) {
                    // If the particle that ran out is itself the last, it is copied onto itself
                    // and then popped, which ends the loop. Otherwise `i` stays where it is, so
                    // the one moved in is aged and moved in this same step; advancing would leave
                    // it a step behind.
                    p = expected.back();
                    expected.pop_back();
                    ++ranOut;
                    continue;
                }
                // Uses the velocity from before the step, so it must come before the velocity is
                // updated.
                p.position += p.velocity * travel + drift;
                p.velocity = p.velocity * decay + pull;
                p.rotation += p.angularVelocity * dt;
                ++i;
            }
            system.Step(dt);
            ASSERT_EQ(system.ParticleCount(), static_cast<int>(expected.size())) << "step " << step;
            for (std::size_t i = 0; i < expected.size(); ++i) {
                const Particle &a = system.Particles()[i], &e = expected[i];
                EXPECT_EQ(a.position, e.position) << "step " << step << ", particle " << i;
                EXPECT_EQ(a.velocity, e.velocity) << "step " << step << ", particle " << i;
                EXPECT_EQ(a.age, e.age) << "step " << step << ", particle " << i;
                EXPECT_EQ(a.lifetime, e.lifetime);
                EXPECT_EQ(a.startSize, e.startSize);
                EXPECT_EQ(a.rotation, e.rotation);
                EXPECT_EQ(a.angularVelocity, e.angularVelocity);
            }
        }
        // The 18 steps last 0.3 s and lifetimes are spread evenly over 0.02 to 0.4 s, so about
        // 0.28 / 0.38 of the 64, some 47, should run out. The bounds make sure that many places
        // were refilled and that some particles still lived through to the end.
        EXPECT_GT(ranOut, 32);
        EXPECT_LT(ranOut, 64);
        Destroy(&system.GetGameObject());
        driver.Step();
    }
}

// Each particle starts as the plain formulas of its drawn numbers say, to the bit: ranges whose ends
// are equal (zeros of either sign among them) and discs of no radius give what drawing and turning
// would, under hierarchies that are unturned, turned, scaled or placed at -0.
TEST_F(ParticleSystemTest, ParticlesStartAsTheirDrawnNumbersSayToTheBit) {
    // The angles, `cone`, `parentTurn`, `rotation` and `spin`, are in degrees. The parent fields
    // shape the hierarchy above the system, and `parented = false` leaves the object at the root.
    struct Case {
        const char* name;
        ParticleRange lifetime, speed, size, rotation, spin;
        float cone;
        float radius;
        ParticleSpace space;
        Vector3 parentPosition;
        float parentTurn;
        Vector3 parentScale;
        Vector3 ownPosition;
        bool parented = true;
        Vector2 direction{0.8f, -0.6f};
    };
    const Vector3 one{1, 1, 1};
    const float inf = std::numeric_limits<float>::infinity();
    const ParticleSpace world = ParticleSpace::World, local = ParticleSpace::Local;
    // Many rows aim at results that a shortcut would get wrong only in the sign of a zero. A range
    // of -0 to -0 is one: the difference of its ends is +0, and -0 plus +0 is +0, so returning the
    // lower end undrawn would give -0 instead.
    const Case cases[] = {
        {"equal ends, no cone, no radius", {0.6f, 0.6f}, {3.2f, 3.2f}, {0.2f, 0.2f}, {0, 0}, {0, 0}, 0, 0, world,
         {1, 2, 0}, 0, one, {0.5f, -1, 0}},
        {"spread ends and a cone", {0.5f, 0.6f}, {0.5f, 3.1f}, {0.05f, 0.14f}, {-30, 30}, {-90, 90}, 25, 0, world,
         {1, 2, 0}, 0, one, {0.5f, -1, 0}},
        {"zeros of both signs at the ends", {1, 1}, {-0.0f, 0.0f}, {0.1f, 0.1f}, {-0.0f, -0.0f}, {0, -0.0f}, 0, 0,
         world, {0, 0, 0}, 0, one, {0, 0, 0}},
        {"reversed ends", {2, 1}, {3, -3}, {0.3f, 0.1f}, {10, -10}, {0, -0.0f}, 180, 0, world, {1, 2, 0}, 0, one,
         {0, 0, 0}},
        {"a disc in the world", {1, 2}, {1, 2}, {0.1f, 0.2f}, {0, 0}, {0, 0}, 40, 0.7f, world, {1, 2, 0}, 0, one,
         {0.5f, -1, 0}},
        {"a disc in local space", {1, 2}, {1, 2}, {0.1f, 0.2f}, {0, 0}, {0, 0}, 40, 0.7f, local, {1, 2, 0}, 0, one,
         {0.5f, -1, 0}},
        {"no radius in local space", {1, 2}, {1, 2}, {0.1f, 0.2f}, {0, 0}, {0, 0}, 40, 0, local, {1, 2, 0}, 0, one,
         {0.5f, -1, 0}},
        {"the object at -0", {1, 2}, {1, 2}, {0.1f, 0.2f}, {0, 0}, {0, 0}, 40, 0, world, {1, 2, 0}, 0, one,
         {-0.0f, 0, -0.0f}},
        {"the root at -0", {1, 2}, {1, 2}, {0.1f, 0.2f}, {0, 0}, {0, 0}, 40, 0, world, {-0.0f, -0.0f, -0.0f}, 0, one,
         {0, 0, 0}},
        {"the object and the root at -0", {1, 2}, {1, 2}, {0.1f, 0.2f}, {0, 0}, {0, 0}, 40, 0, world,
         {-0.0f, -0.0f, -0.0f}, 0, one, {-0.0f, -0.0f, -0.0f}},
        {"the root at -0 over a zero scaled to -0", {1, 2}, {1, 2}, {0.1f, 0.2f}, {0, 0}, {0, 0}, 40, 0, world,
         {-0.0f, -0.0f, -0.0f}, 0, {-1, -1, -1}, {0, 0, 0}},
        {"an object of no parent at -0", {1, 2}, {1, 2}, {0.1f, 0.2f}, {0, 0}, {0, 0}, 40, 0, world, {}, 0, one,
         {-0.0f, -0.0f, -0.0f}, false},
        {"straight along x, so no y", {1, 2}, {1, 2}, {0.1f, 0.2f}, {0, 0}, {0, 0}, 0, 0, world, {1, 2, 0}, 0, one,
         {0.5f, -1, 0}, true, {1, 0}},
        {"straight down at negative speeds", {1, 2}, {-1, -2}, {0.1f, 0.2f}, {0, 0}, {0, 0}, 0, 0, world, {1, 2, 0}, 0, one,
         {0.5f, -1, 0}, true, {0, -1}},
        {"a turned parent", {1, 2}, {1, 2}, {0.1f, 0.2f}, {0, 0}, {0, 0}, 40, 0, world, {1, 2, 0}, 30, one,
         {0.5f, -1, 0}},
        {"a scaled parent", {1, 2}, {1, 2}, {0.1f, 0.2f}, {0, 0}, {0, 0}, 40, 0, world, {1, 2, 0}, 0, {2, -0.5f, 1},
         {0.5f, -1, 0}},
        {"a parent scaled past the floats", {1, 2}, {1, 2}, {0.1f, 0.2f}, {0, 0}, {0, 0}, 40, 0, world, {1, 2, 0}, 0,
         {inf, 1, 1}, {0, -1, 0}},
    };
    // The generator and the start of a particle written out plainly.
    struct Plain {
        // Advanced once per draw, so a draw skipped or added by the system would shift the values
        // that follow it.
        std::uint64_t state;
        float Value() {
            std::uint64_t z = (state += 0x9e3779b97f4a7c15ull);
            z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
            z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
            z ^= z >> 31;
            // Keeps the top 24 bits, as many as a float holds exactly, and scales by 2^-24. The
            // result lies in [0, 1) and is never rounded up to 1.
            return static_cast<float>(z >> 40) * (1.0f / 16777216.0f);
        }
        // Reversed ends work unchanged: from 2 to 1 a drawn 0.25 gives 2 - 0.25 = 1.75. A number
        // is drawn even when the ends are equal.
        float Range(ParticleRange r) { return r.min + (r.max - r.min) * Value(); }
    };
    // Compares bit patterns because == on floats calls -0 and +0 equal and a NaN unequal to
    // itself, and an infinite scale times a zero coordinate is NaN.
    const auto bits = [](const Particle& p) {
        const float fields[] = {p.position.x, p.position.y, p.position.z, p.velocity.x, p.velocity.y, p.velocity.z,
                                p.age,        p.lifetime,   p.startSize,  p.rotation,   p.angularVelocity};
        std::vector<std::uint32_t> out;
        for (float f : fields) out.push_back(std::bit_cast<std::uint32_t>(f));
        return out;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ParticleSystem s = Quiet();
        s.seed = 4242;
        s.startLifetime = c.lifetime;
        s.startSpeed = c.speed;
        s.startSize = c.size;
        s.startRotation = c.rotation;
        s.angularVelocity = c.spin;
        s.coneAngle = c.cone;
        s.shapeRadius = c.radius;
        s.simulationSpace = c.space;
        s.direction = c.direction;
        // Leaves Emit as the only source of particles, so the first number drawn from the seed
        // belongs to the first particle.
        s.playOnEnable = false;
        GameObject& parent = GameObject::Create("Parent");
        Transform& top = parent.GetTransform();
        top.SetLocalPosition(c.parentPosition);
        top.SetLocalRotation(Quaternion::Euler(0, 0, c.parentTurn));
        top.SetLocalScale(c.parentScale);
        ParticleSystem& system = Add(s);
        Transform& t = system.GetTransform();
        if (c.parented) t.SetParent(&top, false);
        // Set after the parent, so it is a position in the parent's space whatever SetParent did
        // to it.
        t.SetLocalPosition(c.ownPosition);
        ASSERT_EQ(system.Emit(24), 24);

        // Starts from the system's own seed. The draws below must stay in this order, eight to a
        // particle: lifetime, speed, size, rotation, spin, angle in the cone, distance, and angle
        // around the disc.
        Plain rng{4242};
        // Going through an angle drops the length of `direction` and gives the cone something to
        // add to.
        const float aim = std::atan2(s.direction.y, s.direction.x);
        const float cone = c.cone * kDeg2Rad;
        for (std::size_t i = 0; i < 24; ++i) {
            Particle e;
            e.lifetime = rng.Range(c.lifetime);
            const float speed = rng.Range(c.speed);
            e.startSize = rng.Range(c.size);
            e.rotation = rng.Range(c.rotation);
            e.angularVelocity = rng.Range(c.spin);
            const float angle = aim + rng.Range({-cone, cone});
            // The square root spreads particles evenly over the area of the disc. A plain draw
            // would crowd the centre; with the root, half of them land beyond about 0.71 of the
            // radius.
            const float r = c.radius * std::sqrt(rng.Value());
            const float around = rng.Range({0, 2 * kPi});
            // Even a radius of 0 leaves its mark: at an angle of 2 radians the cosine is negative
            // and the sine positive, so x is -0 and y is +0.
            const Vector3 offset{r * std::cos(around), r * std::sin(around), 0};
            const Vector3 velocity = Vector3{std::cos(angle), std::sin(angle), 0} * speed;
            // World particles take their place through the whole transform, but their velocity is
            // only turned, so a scaled parent moves the starting point and leaves the speed alone.
            // Local particles keep both in the object's own space.
            e.position = c.space == world ? t.TransformPoint(offset) : offset;
            e.velocity = c.space == world ? t.Rotation() * velocity : velocity;
            // The age of `e` was never assigned, so this also checks that new particles have the
            // age a default Particle has.
            EXPECT_EQ(bits(system.Particles()[i]), bits(e)) << "particle " << i;
        }
        Destroy(&parent);
        driver.Step();
    }
}

TEST_F(ParticleSystemTest, LocalParticlesFollowTheirObjectAndWorldOnesStay) {
    for (const ParticleSpace space : {ParticleSpace::Local, ParticleSpace::World}) {
        ParticleSystem s = Quiet();
        s.simulationSpace = space;
        s.startSpeed = {1, 1};
        s.direction = {1, 0};
        s.bursts = {{0, 1, 1, 0}};
        ParticleSystem& system = Add(s, {2, 0, 0});
        // A quarter turn: the particle leaves along the object's own x, which now points up.
        system.GetTransform().SetRotation(Quaternion::Euler(0, 0, 90));
        driver.Step(1 + 30);
        // No frame runs after the move, so the difference comes from WorldPosition alone: the
        // local particle is placed by the object as it is now, at x = 5, and the world one stays
        // at x = 2.
        system.GetTransform().SetPosition({5, 0, 0});
        const Vector3 at = system.WorldPosition(system.Particles()[0]);
        const float travelled = 30 * kFrame;
        const float x = space == ParticleSpace::Local ? 5 : 2;
        EXPECT_NEAR(at.x, x, 1e-4f) << static_cast<int>(space);
        EXPECT_NEAR(at.y, travelled, 1e-4f) << static_cast<int>(space);
        Destroy(&system.GetGameObject());
        driver.Step();
    }
}

TEST_F(ParticleSystemTest, APausedGameFreezesGameTimeSystemsButNotRealTimeOnes) {
    ParticleSystem s = Quiet();
    s.startSpeed = {1, 1};
    s.bursts = {{0, 1, 1, 0}};
    ParticleSystem& game = Add(s);
    // `game` already has its own copy of the settings, so this changes only the second system.
    s.useUnscaledTime = true;
    ParticleSystem& real = Add(s);
    // Fires both bursts while time still runs; under a scale of 0 the first system might have no
    // particle to look at.
    driver.Step();
    Time::SetTimeScale(0);
    driver.Step(30);
    // Put back before the checks, because the scale is set through a static call and not on this
    // test's driver.
    Time::SetTimeScale(1);
    // Exactly 0: the burst's frame adds no age, and the paused frames must add none either.
    EXPECT_EQ(game.Particles()[0].age, 0);
    EXPECT_NEAR(real.Particles()[0].age, 0.5f, 1e-4f);
    EXPECT_NEAR(real.Particles()[0].position.y, 0.5f, 1e-4f);
}

// Stop ends emission and leaves living particles to run out; Clear drops the particles and leaves
// emission running. The rows show that the two don't depend on each other.
TEST_F(ParticleSystemTest, StopLetsParticlesFinishAndClearRemovesThem) {
    struct Case {
        const char* name;
        bool stop;
        bool clear;
        // 12 frames after the action: particles from before it (0.2 s old or more), and particles born since.
        bool survivors;
        bool newborns;
        bool aliveAfterLifetime;
    };
    const Case cases[] = {
        {"stop", true, false, true, false, false},
        {"clear", false, true, false, true, true},
        {"stop and clear", true, true, false, false, false},
    };
    for (const Case& c : cases) {
        ParticleSystem s = Quiet();
        s.looping = true;
        s.rateOverTime = 60;
        s.startLifetime = {0.5f, 0.5f};
        ParticleSystem& system = Add(s);
        Seconds(1);
        const int before = system.ParticleCount();
        // At 60 a second living 0.5 s, about 30 are alive once the flow is steady.
        ASSERT_GT(before, 25) << c.name;
        if (c.stop) system.Stop();
        if (c.clear) system.Clear();
        EXPECT_EQ(system.ParticleCount(), c.clear ? 0 : before) << c.name;
        Seconds(0.2f);
        bool survivors = false, newborns = false;
        // The limit lies between 11 frames (0.183 s), the oldest a particle born after the action
        // can be, and 12 frames (0.2 s), the youngest one from before it can be.
        for (const Particle& p : system.Particles()) (p.age > 0.19f ? survivors : newborns) = true;
        EXPECT_EQ(survivors, c.survivors) << c.name;
        EXPECT_EQ(newborns, c.newborns) << c.name;
        // Now 0.7 s after the action, longer than the 0.5 s lifetime, so a particle still alive
        // was emitted since.
        Seconds(0.5f);
        EXPECT_EQ(system.IsAlive(), c.aliveAfterLifetime) << c.name;
        EXPECT_EQ(system.IsEmitting(), !c.stop) << c.name;
        Destroy(&system.GetGameObject());
        driver.Step();
    }
}

TEST_F(ParticleSystemTest, EmitFillsToCapacityAndSteadyPlayAllocatesNothing) {
    ParticleSystem s = Quiet();
    s.maxParticles = 64;
    s.looping = true;
    // About 17 particles a frame, with bursts of 40 on top, against 64 places: emission keeps
    // running into the limit while short lifetimes free places again.
    s.rateOverTime = 1000;
    s.startLifetime = {0.2f, 0.6f};
    s.startSpeed = {1, 3};
    s.coneAngle = 180;
    s.gravity = {0, -3};
    s.drag = 0.5f;
    s.bursts = {{0, 40, 100, 0.05f}};
    ParticleSystem& system = Add(s);
    ASSERT_EQ(system.Capacity(), 64);
    // Emit returns how many particles it really added, so it is 64 of 100 here and 0 once the
    // buffer is full.
    EXPECT_EQ(system.Emit(100), 64);
    EXPECT_EQ(system.Emit(1), 0);
    // Drawn too: a camera sees them, and each frame's draw list is built.
    Screen::SetSize(160, 240);
    GameObject& eye = GameObject::Create("Camera");
    eye.GetTransform().SetPosition({0, 0, -10});
    eye.AddComponent<Camera>();
    RenderService& render = RenderService::Of(driver.GetWorld());
    // Steps and builds the draw list together, so updating and drawing both fall under the
    // allocation count.
    const auto frame = [&] {
        driver.Step();
        return render.BuildFrame(driver.GetWorld()).Vertices().size();
    };
    // Warm-up frames let reusable buffers grow to their working size before counting starts.
    for (int i = 0; i < 30; ++i) frame();

    std::size_t drawn = 0;
    allocation_counter::Start();
    for (int i = 0; i < 120; ++i) {
        drawn = std::max(drawn, frame());
        if (i % 10 == 0) system.Emit(20);
    }
    // Counting stops before the checks, so what gtest allocates is left out.
    const long allocations = allocation_counter::Stop();
    EXPECT_EQ(allocations, 0);
    // A quad is two triangles, six vertices, so a full system gives at least 384.
    EXPECT_GE(drawn, 6u * 64) << "a quad for each particle";
    EXPECT_EQ(system.ParticleCount(), 64);
    EXPECT_EQ(system.Capacity(), 64);
}

// A seed of 0 makes the system follow the game's random numbers, so runs match only if the game
// seed does. With any fixed seed, such as 99, the game seed makes no difference.
TEST_F(ParticleSystemTest, ASeededRunRepeatsAndAFixedSeedRepeatsEveryPlay) {
    ParticleSystem s = Quiet();
    s.bursts = {{0, 20, 1, 0}};
    s.startSpeed = {1, 4};
    s.coneAngle = 90;
    s.startLifetime = {1, 3};
    const auto positions = [&](ParticleSystem& system) {
        std::vector<float> out;
        for (const Particle& p : system.Particles()) out.insert(out.end(), {p.position.x, p.position.y, p.lifetime});
        return out;
    };
    const auto run = [&](std::uint64_t gameSeed, std::int32_t systemSeed) {
        // Seeded before the system is added, so whatever it draws on waking is part of the
        // repeated run.
        Random::Seed(gameSeed);
        ParticleSystem settings = s;
        settings.seed = systemSeed;
        ParticleSystem& system = Add(settings);
        driver.Step(10);
        std::vector<float> out = positions(system);
        Destroy(&system.GetGameObject());
        driver.Step();
        return out;
    };
    EXPECT_EQ(run(7, 0), run(7, 0));
    EXPECT_NE(run(7, 0), run(8, 0));
    EXPECT_EQ(run(7, 99), run(8, 99));
}

// Disabling a component and deactivating its object both take the system off the list at once,
// with no frame between; enabling puts it back. The final size of 1 also shows that `a` isn't
// listed twice and `c` stays out.
TEST_F(ParticleSystemTest, RegistryHoldsEnabledSystemsOnly) {
    ParticleSystem& a = Add(Quiet());
    ParticleSystem& b = Add(Quiet());
    ParticleSystem& c = Add(Quiet());
    const auto listed = [&](const ParticleSystem& s) {
        for (const ParticleSystem* p : ParticleRegistry::Of(driver.GetWorld()).Systems())
            if (p == &s) return true;
        return false;
    };
    a.SetEnabled(false);
    c.GetGameObject().SetActive(false);
    EXPECT_FALSE(listed(a));
    EXPECT_TRUE(listed(b));
    EXPECT_FALSE(listed(c));
    a.SetEnabled(true);
    Destroy(&b.GetGameObject());
    driver.Step();
    EXPECT_TRUE(listed(a));
    EXPECT_EQ(ParticleRegistry::Of(driver.GetWorld()).Systems().size(), 1u);
}

TEST_F(ParticleSystemTest, DataFilesSetEveryKindOfFieldAndCopiesStartEmpty) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("zintra_particles_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "prefabs");
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before anything loads it.
    std::ofstream(dir / "prefabs/Spark.json") << R"({"components": [{"type": "ParticleSystem",
        "maxParticles": 12, "simulationSpace": "World", "shape": "Star", "looping": true,
        "bursts": [{"time": 0.1, "count": 3, "cycles": 2, "interval": 0.5}],
        "startLifetime": {"min": 0.25, "max": 0.75}, "gravity": {"x": 0, "y": -2},
        "colorOverLife": [{"time": 0, "color": {"r": 1, "g": 0.5, "b": 0, "a": 1}}]}]})";
    const std::string previous = Resources::DataDirectory();
    Resources::SetDataDirectory(dir.string());
    // Must come before the load, which has to find the type name in the file among the registered
    // components.
    RegisterRenderComponents(ComponentRegistry::Of(driver.GetWorld()));

    const GameObject* spark = Resources::Load<GameObject>("prefabs/Spark");
    // Restored and cleaned up before the first ASSERT, which returns from the test on failure and
    // would leave the temporary directory set for later tests.
    Resources::SetDataDirectory(previous);
    std::filesystem::remove_all(dir);
    ASSERT_NE(spark, nullptr);
    const ParticleSystem* loaded = spark->GetComponent<ParticleSystem>();
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->maxParticles, 12);
    EXPECT_EQ(loaded->simulationSpace, ParticleSpace::World);
    EXPECT_EQ(loaded->shape, ParticleShape::Star);
    ASSERT_EQ(loaded->bursts.size(), 1u);
    EXPECT_EQ(loaded->bursts[0].cycles, 2);
    EXPECT_FLOAT_EQ(loaded->startLifetime.max, 0.75f);
    EXPECT_FLOAT_EQ(loaded->gravity.y, -2);
    ASSERT_EQ(loaded->colorOverLife.size(), 1u);
    EXPECT_FLOAT_EQ(loaded->colorOverLife[0].color.g, 0.5f);

    // The copy is a live object in the world, so it has its buffer of 12 places and is emitting,
    // but no frame has run and its burst at 0.1 s is still to come.
    auto* copy = Instantiate(*spark).GetComponent<ParticleSystem>();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Capacity(), 12);
    EXPECT_EQ(copy->ParticleCount(), 0);
    EXPECT_TRUE(copy->IsEmitting());
    EXPECT_EQ(copy->bursts[0].interval, 0.5f);
}

// A camera at (0, 0, -10) looking along +z over a dark background, drawn offscreen.
class ParticleDrawingTest : public ParticleSystemTest {
protected:
    // Used for both the screen and the offscreen image, which must agree, or the pixels found by
    // WorldToScreenPoint would be the wrong ones in the image.
    static constexpr int kWidth = 160, kHeight = 240;
    Camera* camera = nullptr;
    PixelImage image;

    void SetUp() override {
        Screen::SetSize(kWidth, kHeight);
        GameObject& go = GameObject::Create("Camera");
        go.GetTransform().SetPosition({0, 0, -10});
        camera = &go.AddComponent<Camera>();
        camera->backgroundColor = {0, 0, 0, 1};
    }
    Color AtWorld(Vector3 world) {
        // Reads the image as last drawn, so Draw has to run after the world changes and before
        // this. The point must lie in view, as nothing here keeps the pixel inside the image.
        const Vector3 s = camera->WorldToScreenPoint(world);
        return image.At(static_cast<int>(s.x), static_cast<int>(s.y));
    }
    // ASSERT needs a function returning void and leaves only this one, so after a failed draw the
    // calling test goes on to its own checks.
    void Draw() {
        ASSERT_TRUE(RenderService::Of(driver.GetWorld()).DrawOffscreen(driver.GetWorld(), kWidth, kHeight, image));
    }
};

TEST_F(ParticleDrawingTest, ParticlesAppearWhereTheyAreAndADisabledSystemDrawsNothing) {
    // A 2 by 2 texture made in code, all blue, for the sprite case.
    std::vector<std::uint8_t> pixels(2 * 2 * 4, 0);
    // Four bytes a pixel in the order red, green, blue, alpha: starting at 2, this fills blue and
    // alpha and leaves red and green at 0.
    for (std::size_t i = 2; i < pixels.size(); i += 4) pixels[i] = pixels[i + 1] = 255;
    Sprite picture;
    picture.textureId = RenderService::Of(driver.GetWorld()).Textures().Create(2, 2, pixels, "blue");
    struct Case {
        ParticleShape shape;
        bool withSprite;
        float x;
        Color expected;
    };
    // The x positions leave gaps between squares one unit wide: the first ends at -1.5 and the
    // second starts at -1.2. A pixel read for one case can't show another.
    const Case cases[] = {
        {ParticleShape::Square, false, -2, {1, 0, 0, 1}},
        {ParticleShape::Circle, false, -0.7f, {1, 0, 0, 1}},
        {ParticleShape::Star, false, 0.7f, {1, 0, 0, 1}},
        {ParticleShape::Square, true, 2, {0, 0, 1, 1}},
    };
    std::vector<ParticleSystem*> systems;
    for (const Case& c : cases) {
        ParticleSystem s = Quiet();
        s.startColor = {1, 0, 0, 1};
        if (c.withSprite) {
            // White leaves the texture's own colour unchanged, so a blue pixel proves the sprite
            // was drawn.
            s.startColor = {1, 1, 1, 1};
            // Only a pointer is handed over, so `picture` has to stay in place while the systems
            // are drawn.
            s.sprite = &picture;
        }
        s.shape = c.shape;
        s.startSize = {1, 1};
        s.startSpeed = {2, 2};
        s.direction = {0, 1};
        s.bursts = {{0, 1, 1, 0}};
        systems.push_back(&Add(s, {c.x, -1, 0}));
    }
    driver.Step(1 + 30);
    // Half a second at 2 units per second: one unit above each emitter.
    Draw();
    for (const Case& c : cases) {
        const Color on = AtWorld({c.x, 0, 0});
        EXPECT_NEAR(on.r, c.expected.r, 0.1f) << c.x;
        EXPECT_NEAR(on.g, c.expected.g, 0.1f) << c.x;
        EXPECT_NEAR(on.b, c.expected.b, 0.1f) << c.x;
        // The particle now reaches from y = -0.5 to 0.5, so its starting point at -1 must be
        // background again. Red plus blue covers both colours used.
        EXPECT_LT(AtWorld({c.x, -1, 0}).r + AtWorld({c.x, -1, 0}).b, 0.1f) << c.x << ": nothing left where it started";
    }

    for (ParticleSystem* system : systems) system->SetEnabled(false);
    // Drawn again with no frame between, so disabling has to take effect at once.
    Draw();
    for (const Case& c : cases) {
        const Color off = AtWorld({c.x, 0, 0});
        EXPECT_LT(off.r + off.b, 0.1f) << c.x;
    }
    // Disabling also drops the living particles, so enabling again wouldn't bring back old ones.
    EXPECT_EQ(systems[0]->ParticleCount(), 0);
}

}  // namespace
