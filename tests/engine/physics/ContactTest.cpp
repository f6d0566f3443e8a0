/*
 * Places colliders in a headless world and compares the contacts and trigger reports it produces
 * with what shapes, layers and object lifetimes call for. Probe components write the reports they
 * hear into one shared Journal, stamped with the step count that StepCounter advances. Tests
 * either run frames until the journal reaches a step, or call Physics().Step() directly, which
 * runs no FixedUpdate and so leaves the stamp where it was. Take() empties the journal, so a
 * comparison sees what came since the last one. Line order counts too, except where a test sorts
 * first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/HeadlessDriver.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/PhysicsWorld.h"

using engine::BoxCollider2D;
using engine::CircleCollider2D;
using engine::Collider2D;
using engine::GameObject;
using engine::Physics2D;
using engine::Vector2;
using engine::Vector3;

namespace {

using Lines = std::vector<std::string>;

// What the probes saw, with the number of the fixed step in which they saw it.
struct Journal {
    // Stays 0 in tests that step the physics world directly, which is why their expected lines end
    // in "@0".
    int step = 0;
    Lines lines;
};

// Counts fixed steps; created first, so its FixedUpdate runs before every other one.
class StepCounter : public engine::Component {
    ENGINE_COMPONENT(StepCounter)
    std::shared_ptr<Journal> journal;
    // The count goes up before the objects move and before the step's reports go out, so movement
    // and reports of one step share its number.
    void FixedUpdate() override { ++journal->step; }
};

// Writes every trigger report into the journal and moves its object by `velocity` each fixed step.
class Probe : public engine::Component {
    ENGINE_COMPONENT(Probe)
    std::shared_ptr<Journal> journal;
    // Distance per fixed step, not per second: it is added as it stands, with no time factor.
    Vector3 velocity{};
    // Optional hooks, run after the report has been written down, so the line always comes before
    // any lines the hook sets off. They receive the probe itself, so a lambda can act on its
    // object without capturing it.
    std::function<void(Probe&, Collider2D&)> onEnter;
    std::function<void(Probe&, Collider2D&)> onExit;

    void FixedUpdate() override { GetTransform().Translate(velocity); }
    void OnTriggerEnter2D(Collider2D& other) override {
        Note("enter", other);
        if (onEnter) onEnter(*this, other);
    }
    void OnTriggerStay2D(Collider2D& other) override { Note("stay", other); }
    void OnTriggerExit2D(Collider2D& other) override {
        Note("exit", other);
        if (onExit) onExit(*this, other);
    }

private:
    // Gives lines such as "a enter b @5", the listener first. The other collider's name is read
    // here, so it must still exist during an exit caused by its own destruction.
    void Note(const char* what, Collider2D& other) {
        journal->lines.push_back(Name() + " " + what + " " + other.Name() + " @" + std::to_string(journal->step));
    }
};

// Members are public because the case tables below are built in free functions whose lambdas call
// these helpers from outside the class.
class ContactTest : public ::testing::Test {
public:
    engine::HeadlessDriver driver;
    // Shared with the probes, so it outlives this member: the fixture lets go of the journal
    // before the driver is destroyed, and a probe may still write to it during that teardown.
    std::shared_ptr<Journal> journal = std::make_shared<Journal>();

    ContactTest() { GameObject::Create("clock").AddComponent<StepCounter>().journal = journal; }

    engine::PhysicsWorld& Physics() { return driver.GetWorld().Service<engine::PhysicsWorld>(); }

    // Creates an object with a Probe and one collider. Layer and position are set before the
    // collider is added, and the order of these calls shows in the tests: pairs and their reports
    // follow the order in which colliders were created.
    template <class C = BoxCollider2D>
    C& Body(const std::string& name, Vector2 position, int layer = 0) {
        GameObject& go = GameObject::Create(name);
        go.SetLayer(layer);
        go.GetTransform().SetPosition(position);
        go.AddComponent<Probe>().journal = journal;
        return go.AddComponent<C>();
    }
    // Dereferences without a check, so the collider's object must already have a Probe, from Body
    // or Listen.
    static Probe& ProbeOf(Collider2D& c) { return *c.GetComponent<Probe>(); }
    // A collider on an object with no component that hears trigger reports.
    BoxCollider2D& Silent(const std::string& name, Vector2 position) {
        GameObject& go = GameObject::Create(name);
        go.GetTransform().SetPosition(position);
        return go.AddComponent<BoxCollider2D>();
    }
    // Adds a further Probe even when the object has one; each then writes its own line for the
    // same report.
    Probe& Listen(Collider2D& c) {
        Probe& probe = c.GetGameObject().AddComponent<Probe>();
        probe.journal = journal;
        return probe;
    }

    // Loops on the journal rather than on a frame count because a frame need not contain a fixed
    // step. It never returns while the time scale is 0, since the count then stands still.
    void RunToStep(int step) {
        while (journal->step < step) driver.Step();
    }
    // Hands over the lines and leaves the journal empty for the next comparison; the step count is
    // kept.
    Lines Take() { return std::exchange(journal->lines, {}); }
};

TEST_F(ContactTest, EnterOnFirstStepStayWhileTouchingExitOnFirstStepApart) {
    // A unit box slides 0.25 per step past another: it overlaps from x = -0.85 (step 5) to 0.9 (step 12).
    auto& moving = Body("a", {-2.1f, 0});
    Body("b", {0, 0});
    // Unit boxes overlap while their centres are less than 1 apart. Step 4 leaves a at -1.1, still
    // clear; step 5 brings it to -0.85; step 13 takes it to 1.15, clear again.
    ProbeOf(moving).velocity = {0.25f, 0, 0};
    RunToStep(15);

    Lines expected;
    // Both sides hear each report, a first because its collider was made first, which gives two
    // lines per step and 18 in all.
    for (int step = 5; step <= 13; ++step) {
        const std::string what = step == 5 ? "enter" : step == 13 ? "exit" : "stay";
        expected.push_back("a " + what + " b @" + std::to_string(step));
        expected.push_back("b " + what + " a @" + std::to_string(step));
    }
    EXPECT_EQ(Take(), expected);
}

// Holds makers instead of colliders because the table exists before any fixture: a collider can
// only be made once a test has its world.
struct ShapeCase {
    const char* name;
    std::function<Collider2D&(ContactTest&)> makeA;
    std::function<Collider2D&(ContactTest&)> makeB;
    bool touching;
};

// The parameter is an index into ShapeCases(), so each shape pair is tested in a world of its own.
class ShapeTest : public ContactTest, public ::testing::WithParamInterface<int> {
public:
    template <class C>
    C& Make(Vector2 position, float degrees = 0, Vector3 scale = {1, 1, 1}) {
        // Numbers the objects s1, s2 and so on, then turns them about z and scales them, so the
        // collider has to follow its transform after it was added.
        C& c = Body<C>(std::string("s").append(std::to_string(++made_)), position);
        c.GetTransform().SetRotation(engine::Quaternion::Euler(0, 0, degrees));
        c.GetTransform().SetLocalScale(scale);
        return c;
    }

private:
    int made_ = 0;
};

const std::vector<ShapeCase>& ShapeCases() {
    using T = ContactTest;
    // The cast holds because the makers are called from ShapeTest alone. For the box at 30
    // degrees, the corner reaches 0.5 * (cos 30 + sin 30) = 0.683 along x; with the other box's
    // half width that makes 1.183, so 1.2 is apart and 1.1 touches.
    auto box = [](Vector2 p, float deg = 0, Vector3 s = {1, 1, 1}) {
        return [=](T& t) -> Collider2D& { return static_cast<ShapeTest&>(t).Make<BoxCollider2D>(p, deg, s); };
    };
    // A circle takes the larger of the x and y scales: with {1, 3, 1} a radius of 0.5 becomes 1.5,
    // and together with the 0.1 of the small circle it reaches 1.6, past the distance of 1.55.
    auto circle = [](Vector2 p, float r, Vector3 s = {1, 1, 1}) {
        return [=](T& t) -> Collider2D& {
            auto& c = static_cast<ShapeTest&>(t).Make<CircleCollider2D>(p, 0, s);
            c.SetRadius(r);
            return c;
        };
    };
    // A unit box under a parent scaled by 2 and turned a quarter, with its offset turned along.
    auto childBox = [](Vector2 parentPos, Vector2 offset) {
        // Passing false keeps the child's local values, so the parent's scale and turn act on it.
        // The box then spans -1 to 1 and meets one whose left side is at 0.9. An offset of {1, 0}
        // turns to {0, 1} and doubles to {0, 2}, so the box at {0, 2} touches and the one at {2,
        // 0} does not.
        return [=](T& t) -> Collider2D& {
            GameObject& parent = GameObject::Create("parent");
            parent.GetTransform().SetPosition(parentPos);
            parent.GetTransform().SetLocalScale({2, 2, 1});
            parent.GetTransform().SetRotation(engine::Quaternion::Euler(0, 0, 90));
            auto& c = static_cast<ShapeTest&>(t).Make<BoxCollider2D>({0, 0});
            c.GetTransform().SetParent(&parent.GetTransform(), false);
            c.SetOffset(offset);
            return c;
        };
    };
    // Several rows overlap in their bounds but not in shape, which a bounds test alone would get
    // wrong. A circle at {0.8, 0.8} is 0.424 from the box corner, inside its radius of 0.5, while
    // at {0.9, 0.9} it is 0.566 away. Diamonds 0.75 apart on both axes are 1.06 apart along their
    // facing sides, more than the 1 they need; at 0.68 they are 0.96 apart and touch.
    static const std::vector<ShapeCase> cases = {
        {"circles just touching", circle({0, 0}, 0.5f), circle({0.99f, 0}, 0.5f), true},
        {"circles apart", circle({0, 0}, 0.5f), circle({1.01f, 0}, 0.5f), false},
        {"circle over a box corner", box({0, 0}), circle({0.8f, 0.8f}, 0.5f), true},
        {"circle beside a box corner, bounds overlapping", box({0, 0}), circle({0.9f, 0.9f}, 0.5f), false},
        {"diamond tip into a box", box({0, 0}), box({1.15f, 0}, 45), true},
        {"diamonds side by side, bounds overlapping", box({0, 0}, 45), box({0.75f, 0.75f}, 45), false},
        {"diamonds face to face", box({0, 0}, 45), box({0.68f, 0.68f}, 45), true},
        {"box turned 30 degrees, corner short of the other", box({0, 0}, 30), box({1.2f, 0}), false},
        {"box turned 30 degrees, corner into the other", box({0, 0}, 30), box({1.1f, 0}), true},
        {"circle stretched by the larger scale", circle({0, 0}, 0.5f, {1, 3, 1}), circle({0, 1.55f}, 0.1f), true},
        {"box scaled by its parent", childBox({0, 0}, {0, 0}), box({1.4f, 0}), true},
        {"offset turned and scaled with the parent", childBox({0, 0}, {1, 0}), box({0, 2.0f}), true},
        {"offset not applied unturned", childBox({0, 0}, {1, 0}), box({2.0f, 0}), false},
    };
    return cases;
}

TEST_P(ShapeTest, TouchesAsTheGeometrySays) {
    const ShapeCase& c = ShapeCases()[static_cast<std::size_t>(GetParam())];
    Collider2D& a = c.makeA(*this);
    Collider2D& b = c.makeB(*this);
    // Steps physics alone, without a frame. The answer is then asked from both sides, since
    // touching must not depend on which collider is asked.
    Physics().Step();
    EXPECT_EQ(a.IsTouching(b), c.touching) << c.name;
    EXPECT_EQ(b.IsTouching(a), c.touching) << c.name;
}

// The range is evaluated while tests are being registered, before main runs. The table is a static
// inside a function, so it is built on this first call whatever the order of initialisation.
INSTANTIATE_TEST_SUITE_P(Shapes, ShapeTest, ::testing::Range(0, static_cast<int>(ShapeCases().size())));

TEST_F(ContactTest, LayerMatrixDecidesWhichPairsTouch) {
    // All three boxes overlap, the farthest pair being only 0.4 apart, so the layers alone decide
    // which contacts exist.
    auto& a = Body("a", {0, 0}, 8);
    auto& b = Body("b", {0.2f, 0}, 9);
    auto& c = Body("c", {-0.2f, 0}, 8);
    Physics2D::IgnoreLayerCollision(8, 9);
    // Set as (8, 9) and read as (9, 8): the matrix is symmetric, and the mask of layer 9 must lack
    // the bit for layer 8.
    EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(9, 8));
    EXPECT_EQ(Physics2D::GetLayerCollisionMask(9) & (1u << 8), 0u);
    Physics().Step();
    EXPECT_TRUE(a.IsTouching(c));
    EXPECT_FALSE(a.IsTouching(b));
    EXPECT_FALSE(b.IsTouching(c));

    // Changing the matrix or a layer mid-contact ends the contact at the next step.
    Take();
    // A layer can ignore itself, which ends the contact of a and c although neither has moved.
    Physics2D::IgnoreLayerCollision(8, 8);
    Physics().Step();
    EXPECT_EQ(Take(), (Lines{"a exit c @0", "c exit a @0"}));
    // With the pair 8 and 8 allowed again and b moved to layer 8, all three share one layer, so
    // three pairs enter at once in creation order.
    Physics2D::IgnoreLayerCollision(8, 8, false);
    b.GetGameObject().SetLayer(8);
    Physics().Step();
    EXPECT_EQ(Take(), (Lines{"a enter b @0", "b enter a @0", "a enter c @0", "c enter a @0", "b enter c @0",
                             "c enter b @0"}));
    // Layers 8 and 9 still ignore each other, so c loses both its contacts while a and b simply go
    // on.
    c.GetGameObject().SetLayer(9);
    Physics().Step();
    EXPECT_EQ(Take(), (Lines{"a stay b @0", "b stay a @0", "a exit c @0", "c exit a @0", "b exit c @0",
                             "c exit b @0"}));
}

TEST_F(ContactTest, SettingsListIgnoredPairsAndBadFilesChangeNothing) {
    // The data directory comes from the environment, or is "data" relative to the working
    // directory when the variable is not set.
    const char* dataDir = std::getenv("ZINTRA_DATA_DIR");
    const std::string dir = dataDir ? dataDir : "data";
    EXPECT_TRUE(Physics2D::LoadSettings(dir + "/settings/physics.json"));

    engine::PhysicsSettings settings;
    std::string error;
    ASSERT_TRUE(engine::PhysicsSettings::Parse(R"({"ignoreLayerCollisions":[{"layerA":8,"layerB":9}]})", settings,
                                               error));
    // Set by hand first, so that its absence after ApplySettings shows the old matrix was replaced
    // and not merged.
    Physics2D::IgnoreLayerCollision(1, 2);
    Physics2D::ApplySettings(settings);
    EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(9, 8));
    EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(1, 2)) << "settings replace the whole matrix";

    // Pairs a bad text with a part of its error message. The message names the path to the
    // offending value; 32 is the first number past the last valid layer, 31.
    const std::vector<std::pair<const char*, const char*>> bad = {
        {"not json", "not valid JSON"},
        {R"({"ignoreLayerCollisions":[{"layerA":3,"layerB":32}]})",
         "$.ignoreLayerCollisions[0].layerB: expected a layer from 0 to 31"},
        {R"({"ignoreLayerCollisions":[{"layerA":"8","layerB":9}]})", "$.ignoreLayerCollisions[0].layerA: expected"},
    };
    for (const auto& [text, message] : bad) {
        // A fresh copy with one pair in it for each text, so a parser that cleared or partly
        // filled its output before failing would be caught by the size check.
        engine::PhysicsSettings kept = settings;
        EXPECT_FALSE(engine::PhysicsSettings::Parse(text, kept, error)) << text;
        EXPECT_NE(error.find(message), std::string::npos) << error;
        EXPECT_EQ(kept.ignoreLayerCollisions.size(), 1u) << "a bad file leaves the record as it was";
    }
    // A file that cannot be read returns false and logs an error, and the matrix applied earlier
    // stays in force.
    EXPECT_FALSE(Physics2D::LoadSettings(dir + "/settings/no-such-file.json"));
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error, "no-such-file.json"));
    EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(8, 9));
}

TEST_F(ContactTest, NoStepsWhileTimeStandsStill) {
    Body("a", {0, 0});
    Body("b", {0.5f, 0});
    RunToStep(2);
    Take();
    engine::Time::SetTimeScale(0);
    // The frames still run, but no fixed step falls due. Plain driver steps are used because
    // RunToStep would wait forever here.
    driver.Step(30);
    EXPECT_EQ(journal->step, 2);
    EXPECT_TRUE(Take().empty());
    engine::Time::SetTimeScale(1);
    RunToStep(3);
    // The first step after the pause reports "stay": a new "enter" would mean the contact had been
    // dropped and found again.
    EXPECT_EQ(Take(), (Lines{"a stay b @3", "b stay a @3"})) << "the contact outlives the pause";
}

struct LeaveCase {
    const char* name;
    std::function<void(Collider2D&)> leave;
    // Comes back for a fresh enter; null for the destroyed ones.
    std::function<void(Collider2D&)> back;
};

// Every way of leaving must give one exit to each side and then silence. Where the collider can
// return, the next contact must start with an enter rather than a stay.
TEST_F(ContactTest, ColliderLeavingMidContactReportsExitToBothSides) {
    const std::vector<LeaveCase> cases = {
        {"collider disabled", [](Collider2D& c) { c.SetEnabled(false); }, [](Collider2D& c) { c.SetEnabled(true); }},
        {"object deactivated", [](Collider2D& c) { c.GetGameObject().SetActive(false); },
         [](Collider2D& c) { c.GetGameObject().SetActive(true); }},
        {"parent deactivated", [](Collider2D& c) { c.GetTransform().Parent()->GetGameObject().SetActive(false); },
         [](Collider2D& c) { c.GetTransform().Parent()->GetGameObject().SetActive(true); }},
        {"object destroyed", [](Collider2D& c) { engine::Destroy(&c.GetGameObject()); }, nullptr},
        {"collider destroyed", [](Collider2D& c) { engine::Destroy(&c); }, nullptr},
    };
    for (const LeaveCase& leaveCase : cases) {
        SCOPED_TRACE(leaveCase.name);
        GameObject& holder = GameObject::Create("holder");
        auto& a = Body("a", {0, 0});
        // The holder gives a a parent for the "parent deactivated" row, and later lets the cleanup
        // remove a along with it.
        a.GetTransform().SetParent(&holder.GetTransform());
        GameObject& b = Body("b", {0.5f, 0}).GetGameObject();
        // Two steps get the contact past its enter, so the leaving happens in the middle of it;
        // those lines are thrown away.
        RunToStep(journal->step + 2);
        Take();

        leaveCase.leave(a);
        // Destroys wait for the end of the frame, so the contact may last one more step before it ends.
        driver.Step();
        // Drops the stay lines and cuts off the step numbers, because both depend on whether the
        // collider leaves at once or at the end of the frame.
        Lines seen;
        for (const std::string& line : Take())
            if (line.find(" stay ") == std::string::npos) seen.push_back(line.substr(0, line.find(" @")));
        // Which side hears first follows the order the colliders were registered in.
        std::sort(seen.begin(), seen.end());
        EXPECT_EQ(seen, (Lines{"a exit b", "b exit a"}));
        // Two further steps must stay silent, which rules out a second exit found by the ordinary
        // contact update.
        RunToStep(journal->step + 2);
        EXPECT_TRUE(Take().empty());
        if (leaveCase.back) {
            leaveCase.back(a);
            RunToStep(journal->step + 1);
            const std::string at = " @" + std::to_string(journal->step);
            Lines entered = Take();
            std::sort(entered.begin(), entered.end());
            EXPECT_EQ(entered, (Lines{"a enter b" + at, "b enter a" + at}));
        }
        // Destroys b and the holder rather than a, which in some rows is already gone. The frame
        // after that carries the destroys out, and the counts must return to zero before the next
        // row starts.
        engine::Destroy(&b);
        engine::Destroy(&holder);
        driver.Step();
        Take();
        EXPECT_EQ(Physics().ContactCount(), 0u);
        EXPECT_EQ(Physics().ColliderCount(), 0u);
    }
}

struct ListenerCase {
    const char* name;
    std::function<void(ContactTest&)> play;
    Lines expected;
};

const std::vector<ListenerCase>& ListenerCases() {
    static const std::vector<ListenerCase> cases = {
        {"a listener added mid-contact hears the contact go on",
         [](ContactTest& t) {
             // The contact begins at step 1 with nobody listening on a. The probe added after step
             // 2 hears "stay" at step 3, since the contact is old even if the listener is new.
             auto& a = t.Silent("a", {0, 0});
             t.Body("b", {0.5f, 0});
             t.RunToStep(2);
             t.Listen(a);
             t.RunToStep(3);
         },
         {"b enter a @1", "b stay a @2", "a stay b @3", "b stay a @3"}},
        {"a silent collider leaving is heard by its partner",
         [](ContactTest& t) {
             // No step runs after SetActive, so the exit stamped @1 has to be reported from within
             // that call.
             auto& a = t.Silent("a", {0, 0});
             t.Body("b", {0.5f, 0});
             t.RunToStep(1);
             a.GetGameObject().SetActive(false);
         },
         {"b enter a @1", "b exit a @1"}},
        {"an exit handler gives a silent partner of the leaving collider a listener, which hears its exit",
         [](ContactTest& t) {
             // The leaving box lies 0.6 from each neighbour, while the neighbours are 1.2 apart
             // and do not touch each other. The exit to b1 adds a probe to b2 before b2's turn
             // comes, so listeners must be looked up at the moment of each report, not gathered
             // beforehand.
             auto& leaving = t.Silent("l", {0, 0});
             auto& first = t.Body("b1", {0.6f, 0});
             auto& second = t.Silent("b2", {-0.6f, 0});
             ContactTest::ProbeOf(first).onExit = [&t, &second](Probe&, Collider2D&) {
                 if (!second.GetComponent<Probe>()) t.Listen(second);
             };
             t.RunToStep(1);
             leaving.GetGameObject().SetActive(false);
         },
         {"b1 enter l @1", "b1 exit l @1", "b2 exit l @1"}},
        {"of two listeners on one object, the one destroyed goes quiet and the other hears on",
         [](ContactTest& t) {
             // Two probes on one object double the line for a. Destroy waits for the end of the
             // frame, so both still report at step 3 and a single one is left at step 4.
             auto& a = t.Silent("a", {0, 0});
             t.Body("b", {0.5f, 0});
             Probe& gone = t.Listen(a);
             t.Listen(a);
             t.RunToStep(2);
             t.Take();
             engine::Destroy(&gone);
             t.RunToStep(4);
         },
         {"a stay b @3", "a stay b @3", "b stay a @3", "a stay b @4", "b stay a @4"}},
    };
    return cases;
}

class ListenerTest : public ContactTest, public ::testing::WithParamInterface<int> {};

// The comparison is exact in order and number, so a report that is missing, doubled or sent to the
// wrong side fails the case.
TEST_P(ListenerTest, ReportsReachEveryListenerWhenItCameAndWhicheverSideLeaves) {
    const ListenerCase& listenerCase = ListenerCases()[static_cast<std::size_t>(GetParam())];
    SCOPED_TRACE(listenerCase.name);
    listenerCase.play(*this);
    EXPECT_EQ(Take(), listenerCase.expected);
}
INSTANTIATE_TEST_SUITE_P(Listeners, ListenerTest, ::testing::Range(0, static_cast<int>(ListenerCases().size())));

TEST_F(ContactTest, HandlerDeactivatingItsObjectEndsOnlyTheContactsAlreadyReported) {
    // A shot lands on two enemies at once and is put back in its pool by the first report.
    Body("e1", {0, 0});
    Body("e2", {1.2f, 0});
    auto& shot = Body("shot", {0.6f, 0});
    // The shot spans 0.1 to 1.1 and overlaps both enemies. Its first report switches it off in the
    // middle of the dispatch: the contact with e1 gets its exits at once, and the one with e2 is
    // dropped before its enter was sent. Later steps must add nothing.
    ProbeOf(shot).onEnter = [](Probe& self, Collider2D&) { self.GetGameObject().SetActive(false); };
    RunToStep(3);
    // The second enemy's contact was never reported, so it ends without a word.
    EXPECT_EQ(Take(), (Lines{"e1 enter shot @1", "shot enter e1 @1", "e1 exit shot @1", "shot exit e1 @1"}));
}

TEST_F(ContactTest, HandlerDestroyingItsPartnerGetsExitAtTheEndOfTheFrame) {
    auto& enemy = Body("enemy", {0, 0});
    Body("shot", {0.2f, 0});
    // Destroying is put off to the end of the frame, so the shot still hears its own enter after
    // this handler has run. The exits then follow within the same frame, still stamped @1.
    ProbeOf(enemy).onEnter = [](Probe&, Collider2D& other) { engine::Destroy(&other.GetGameObject()); };
    RunToStep(3);
    EXPECT_EQ(Take(), (Lines{"enemy enter shot @1", "shot enter enemy @1", "enemy exit shot @1", "shot exit enemy @1"}));
}

TEST_F(ContactTest, HandlersThatSpawnAndRemoveCollidersDuringDispatchAreSafe) {
    // Each shot that touches an enemy spawns a burst of new colliders far away (growing the world's
    // buffers mid-dispatch) and takes a neighbouring enemy off the field (dropping its contacts).
    std::vector<Collider2D*> enemies;
    // Enemies stand 3 apart and each shot is 0.2 from its own, so a shot touches exactly one
    // enemy.
    for (int i = 0; i < 6; ++i) enemies.push_back(&Body(std::string("e").append(std::to_string(i)), {static_cast<float>(i) * 3, 0}));
    for (int i = 0; i < 6; ++i) {
        auto& shot = Body(std::string("s").append(std::to_string(i)), {static_cast<float>(i) * 3 + 0.2f, 0});
        ProbeOf(shot).onEnter = [this, i, &enemies](Probe&, Collider2D&) {
            // The spawned boxes are 5 apart, in a row of their own for each shot, so they touch
            // nothing and any line that names one is an error.
            for (int k = 0; k < 40; ++k) Body("spawn", {100.0f + static_cast<float>(k) * 5, 100.0f * (i + 1)});
            // The neighbour's contact may still be waiting for its report. If s0 is reported
            // first, it removes e1, and s1 then has no enter to hear.
            enemies[static_cast<std::size_t>((i + 1) % 6)]->GetGameObject().SetActive(false);
        };
    }
    RunToStep(3);
    // How many shots get to report depends on the dispatch order, so the expected total is worked
    // out from the journal: 6 shots, the enemies still active, and 40 boxes for each shot that
    // entered.
    std::size_t shotsEntered = 0, enemiesLeft = 0;
    for (const std::string& line : Take()) {
        EXPECT_EQ(line.find("spawn"), std::string::npos) << line;
        if (line[0] == 's' && line.find(" enter ") != std::string::npos) ++shotsEntered;
    }
    for (Collider2D* e : enemies) enemiesLeft += e->GetGameObject().ActiveSelf() ? 1 : 0;
    EXPECT_GT(shotsEntered, 0u);
    EXPECT_EQ(Physics().ColliderCount(), 6u + enemiesLeft + 40u * shotsEntered);
}

// Infinite or NaN positions and scales must neither count as touching nor disturb the contacts of
// ordinary colliders in the same step.
TEST_F(ContactTest, CollidersWhoseShapeIsNotFiniteTouchNothing) {
    constexpr float kInf = std::numeric_limits<float>::infinity();
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* name;
        Vector3 position;
        Vector3 scale;
    };
    const std::vector<Case> cases = {
        {"endless x", {kInf, 0, 0}, {1, 1, 1}},
        {"endless y below", {0, -kInf, 0}, {1, 1, 1}},
        {"not a number", {kNaN, 0, 0}, {1, 1, 1}},
        {"endless scale", {0, 0, 0}, {kInf, 1, 1}},
        {"scale not a number", {0, 0, 0}, {1, kNaN, 1}},
    };
    // This pair is the control: it overlaps throughout and accounts for the one contact expected
    // in each case. The row starts at x = 3 with gaps of 2, so its boxes touch nothing.
    auto& anchor = Body("anchor", {0, 0});
    auto& near = Body<CircleCollider2D>("near", {0.4f, 0});
    // Enough colliders on the layer for it to have a grid, which the odd shapes stay out of.
    for (int i = 0; i < 12; ++i) Body(std::string("row").append(std::to_string(i)), {3.0f + 2.0f * static_cast<float>(i), 0});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto& box = Body("box", {0, 0});
        auto& circle = Body<CircleCollider2D>("circle", {0, 0});
        // Both shapes get the same values and so share one place, which makes them candidates for
        // touching each other as well as the anchor. In the two scale cases that place is the
        // origin, right on the anchor.
        for (Collider2D* odd : {static_cast<Collider2D*>(&box), static_cast<Collider2D*>(&circle)}) {
            odd->GetTransform().SetLocalPosition(c.position);
            odd->GetTransform().SetLocalScale(c.scale);
        }
        Physics().Step();
        EXPECT_TRUE(anchor.IsTouching(near)) << "the finite colliders go on touching";
        EXPECT_FALSE(box.IsTouching(anchor));
        EXPECT_FALSE(circle.IsTouching(anchor));
        EXPECT_FALSE(box.IsTouching(circle));
        EXPECT_EQ(Physics().ContactCount(), 1u);
        engine::Destroy(&box.GetGameObject());
        engine::Destroy(&circle.GetGameObject());
        // Runs the frame in which the destroys take effect, so the next case starts without the
        // odd shapes.
        driver.Step();
    }
}

// No step runs anywhere in this test: the queries must see new, moved and disabled colliders
// straight away.
TEST_F(ContactTest, OverlapQueriesFindCollidersWhereTheyAreNow) {
    auto& box = Body("box", {0, 0}, 3);
    auto& circle = Body<CircleCollider2D>("circle", {5, 0}, 4);
    EXPECT_EQ(Physics2D::OverlapPoint({0.4f, 0.4f}), &box);
    // The mask has one bit per layer. The point lies inside the box, but the box is on layer 3 and
    // the mask admits layer 4 alone.
    EXPECT_EQ(Physics2D::OverlapPoint({0.4f, 0.4f}, 1u << 4), nullptr);
    // The query circle reaches to x = 4.55, enough to meet the left side of the collider centred
    // at 5.
    EXPECT_EQ(Physics2D::OverlapCircle({4.2f, 0}, 0.35f, 1u << 4), &circle);
    // Moved to overlap the box, so the small query at {0, 0.3} lies within both shapes and finds
    // two.
    circle.GetTransform().SetPosition({0, 0.6f});
    std::vector<Collider2D*> found;
    EXPECT_EQ(Physics2D::OverlapCircleAll({0, 0.3f}, 0.1f, found), 2u);
    // A disabled collider drops out of the next query. The same vector is passed again, and the
    // box found before must not be left at its front.
    box.SetEnabled(false);
    EXPECT_EQ(Physics2D::OverlapCircleAll({0, 0.3f}, 0.1f, found), 1u);
    EXPECT_EQ(found.front(), &circle);
}

}  // namespace
