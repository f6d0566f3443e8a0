/*
 * Drives coroutine sequences on components through a headless driver and checks in which frame
 * each wait ends and what stops a sequence for good. Small components record what their sequences
 * do, as step strings tagged with the frame number or as tick counters, and the tests step the
 * driver and compare those records. Starting a sequence runs its body inside StartSequence up to
 * the first wait; after that it moves on only as the driver steps frames. Because tests begin at
 * frame 0, a recorded frame number equals the number of steps taken so far.
 */
#include <gtest/gtest.h>

#include "engine/app/HeadlessDriver.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/sequence/Sequence.h"

using engine::GameObject;
using engine::Sequence;

namespace {

class Host : public engine::Component {
    ENGINE_COMPONENT(Host)

    std::vector<std::string> steps;
    std::int64_t FrameNow() const { return engine::Time::FrameCount(); }

    Sequence Scaled(float seconds) {
        steps.push_back("begin");
        co_await engine::WaitForSeconds{seconds};
        steps.push_back("end@" + std::to_string(FrameNow()));
    }
    Sequence Real(float seconds) {
        steps.push_back("begin");
        co_await engine::WaitForRealTime{seconds};
        steps.push_back("end@" + std::to_string(FrameNow()));
    }
    Sequence Child() {
        steps.push_back("child-begin");
        co_await engine::NextFrame{};
        steps.push_back("child-end@" + std::to_string(FrameNow()));
    }
    Sequence Parent() {
        steps.push_back("parent-begin");
        // Awaiting a sub-sequence runs it at once up to its own first wait, and the parent goes on
        // in the same frame in which the child ends.
        co_await Child();
        steps.push_back("parent-after@" + std::to_string(FrameNow()));
        co_await engine::WaitUntil{[this] { return flag; }};
        steps.push_back("flag@" + std::to_string(FrameNow()));
    }
    // Ticks once on start and once per frame after that, so the count is one more than the frames
    // stepped while it runs: three steps give 4. Stopping the sequence is the only way out of this
    // loop.
    Sequence Forever() {
        for (;;) {
            ++ticks;
            co_await engine::NextFrame{};
        }
    }
    Sequence DeactivateSelf() {
        co_await engine::NextFrame{};
        // Deactivation stops this very sequence while it is executing. The code still runs on to
        // its next wait, so the following push happens, but nothing after that wait does.
        GetGameObject().SetActive(false);
        steps.push_back("after-deactivate");
        co_await engine::NextFrame{};
        steps.push_back("never");
    }
    bool flag = false;
    int ticks = 0;
};

// Starts a farewell sequence from its destroy hook, on itself and on the host beside it, which has already gone through its own teardown.
class Farewell : public engine::Component {
    ENGINE_COMPONENT(Farewell)

    int* ticks = nullptr;
    Host* beside = nullptr;
    // Counts through a pointer to an int in the test, because the count is read after this
    // component has been destroyed.
    Sequence Linger() {
        for (;;) {
            ++*ticks;
            co_await engine::NextFrame{};
        }
    }
    void OnDestroy() override {
        StartSequence(Linger());
        beside->StartSequence(beside->Forever());
    }
};

// Starts its sequence from its first Update, as game code usually does, so the start and the
// frame's resume pass fall in the same frame.
class UpdateStarter : public engine::Component {
    ENGINE_COMPONENT(UpdateStarter)

    std::vector<std::int64_t> resumed;
    Sequence Waits() {
        co_await engine::NextFrame{};
        resumed.push_back(engine::Time::FrameCount());
        co_await engine::WaitForSeconds{0};
        resumed.push_back(engine::Time::FrameCount());
        co_await engine::WaitUntil{[] { return engine::Time::FrameCount() >= 4; }};
        resumed.push_back(engine::Time::FrameCount());
    }
    void Update() override {
        // StartSequence runs Waits up to its first wait before it returns, so that first wait
        // begins in the middle of the frame's Update. The flag below keeps later Updates from
        // starting another.
        if (!started_) StartSequence(Waits());
        started_ = true;
    }

private:
    bool started_ = false;
};

// Runs its action when the sequence holding it ends, however it ends.
struct OnExit {
    std::function<void()> action;
    ~OnExit() { action(); }
};

// Its sequence, when stopped, starts follow-ups on other hosts from the guard in its frame.
class Handover : public engine::Component {
    ENGINE_COMPONENT(Handover)

    std::vector<Host*> next;
    Sequence Hold() {
        // The guard lives in the coroutine's frame, so its action runs when that frame is
        // destroyed, in the middle of the stop. StopAllSequences is then a nested stop on the
        // owner whose sequence is already being torn down.
        OnExit guard{[this] {
            for (Host* h : next) h->StartSequence(h->Forever());
            StopAllSequences();
        }};
        for (;;) co_await engine::NextFrame{};
    }
};

class SequenceTest : public ::testing::Test {
protected:
    // Must stay the first member: the initialisers below create objects and need the driver to
    // exist already.
    engine::HeadlessDriver driver;
    GameObject& go = GameObject::Create("host");
    Host& host = go.AddComponent<Host>();
};

TEST_F(SequenceTest, StartingRunsUpToTheFirstWait) {
    host.StartSequence(host.Scaled(1.0f));
    EXPECT_EQ(host.steps, (std::vector<std::string>{"begin"}));
}

struct ClockCase {
    const char* name;
    bool realTime;
    float timeScale;
    float seconds;
    // Frame (1/60 s each) on which the wait ends; -1 for never within 5 s.
    int endFrame;
};

class SequenceClockTest : public SequenceTest, public ::testing::WithParamInterface<ClockCase> {};

// Five seconds is 300 frames, well past the latest expected end at frame 90. A wait that never
// ends leaves just the "begin" step.
TEST_P(SequenceClockTest, WaitEndsOnTheExpectedFrame) {
    const ClockCase& c = GetParam();
    engine::Time::SetTimeScale(c.timeScale);
    host.StartSequence(c.realTime ? host.Real(c.seconds) : host.Scaled(c.seconds));
    driver.RunSeconds(5);
    if (c.endFrame < 0) {
        EXPECT_EQ(host.steps.size(), 1u);
    } else {
        ASSERT_EQ(host.steps.size(), 2u);
        EXPECT_EQ(host.steps[1], "end@" + std::to_string(c.endFrame));
    }
}

// Scaled waits stretch by the inverse of the time scale: 1 s at 0.8 takes 1.25 s, or 75 frames.
// Real-time waits ignore the scale, so 1.5 s is 90 frames even when paused. A zero real-time wait
// does not suspend until a later frame, so its end is stamped 0, before any step.
INSTANTIATE_TEST_SUITE_P(
    Clocks, SequenceClockTest,
    ::testing::Values(ClockCase{"scaled_normal", false, 1.0f, 1.0f, 60}, ClockCase{"scaled_slow", false, 0.8f, 1.0f, 75},
                      ClockCase{"scaled_paused", false, 0.0f, 1.0f, -1},
                      ClockCase{"real_paused", true, 0.0f, 1.5f, 90}, ClockCase{"real_slow", true, 0.8f, 1.5f, 90},
                      ClockCase{"real_zero_ends_at_once", true, 1.0f, 0.0f, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SequenceTest, SubSequencesRunInlineAndTheParentWaitsForThem) {
    host.StartSequence(host.Parent());
    EXPECT_EQ(host.steps, (std::vector<std::string>{"parent-begin", "child-begin"}));
    driver.Step();
    EXPECT_EQ(host.steps, (std::vector<std::string>{"parent-begin", "child-begin", "child-end@1", "parent-after@1"}));
    // Frames 2 to 4 pass with the flag down and the wait holds; the flag goes up before frame 5,
    // which is the frame recorded.
    driver.Step(3);
    host.flag = true;
    driver.Step();
    EXPECT_EQ(host.steps.back(), "flag@5");
}

TEST_F(SequenceTest, DeactivationStopsSequencesAndTheyDoNotResume) {
    host.StartSequence(host.Forever());
    driver.Step(3);
    EXPECT_EQ(host.ticks, 4);
    go.SetActive(false);
    driver.Step(3);
    go.SetActive(true);
    driver.Step(3);
    EXPECT_EQ(host.ticks, 4) << "a stopped sequence stays stopped";
    EXPECT_EQ(driver.GetWorld().Service<engine::SequenceRunner>().Count(), 0u);
}

TEST_F(SequenceTest, DeactivatingItsOwnObjectFromInsideEndsTheSequenceSafely) {
    host.StartSequence(host.DeactivateSelf());
    driver.Step(3);
    EXPECT_EQ(host.steps, (std::vector<std::string>{"after-deactivate"}));
}

TEST_F(SequenceTest, DestroyStopsSequencesAndInactiveObjectsCannotStartThem) {
    host.StartSequence(host.Forever());
    engine::Destroy(&go);
    driver.Step(2);
    EXPECT_EQ(driver.GetWorld().Service<engine::SequenceRunner>().Count(), 0u);

    GameObject& idle = GameObject::Create("idle");
    Host& idleHost = idle.AddComponent<Host>();
    idle.SetActive(false);
    // Calling Forever() only creates the sequence. The refused start leaves its body unentered,
    // hence no tick at all, where an accepted start would give 1.
    EXPECT_FALSE(idleHost.StartSequence(idleHost.Forever()));
    EXPECT_EQ(idleHost.ticks, 0);
}

TEST_F(SequenceTest, SequencesStartedByDestroyHooksEndWithTheirOwners) {
    int ticks = 0;
    auto& farewell = go.AddComponent<Farewell>();
    farewell.ticks = &ticks;
    farewell.beside = &host;
    engine::Destroy(&go);
    driver.Step();
    EXPECT_EQ(ticks, 1) << "it ran up to its first wait";
    // Also covers the sequence started on the host, whose ticks go to its own counter and not to
    // the local one.
    EXPECT_EQ(driver.GetWorld().Service<engine::SequenceRunner>().Count(), 0u);
    driver.Step(2);
    EXPECT_EQ(ticks, 1) << "its owner is gone, so it never resumes";
}

TEST_F(SequenceTest, ASequenceEndingMayStartAndStopOthersFromItsFrame) {
    GameObject& other = GameObject::Create("other");
    auto& handover = other.AddComponent<Handover>();
    // Enough follow-ups that the runner's list must grow while the stopped sequence is torn down.
    std::vector<Host*> hosts;
    for (int i = 0; i < 40; ++i) hosts.push_back(&GameObject::Create("next").AddComponent<Host>());
    handover.next = hosts;
    handover.StartSequence(handover.Hold());
    driver.Step();
    other.SetActive(false);
    // The stopped Hold sequence is off the list and the 40 follow-ups are on it. Each has ticked
    // once on start, so one more step brings every host to 2.
    EXPECT_EQ(driver.GetWorld().Service<engine::SequenceRunner>().Count(), hosts.size());
    driver.Step();
    for (Host* h : hosts) EXPECT_EQ(h->ticks, 2);
}

TEST_F(SequenceTest, AWaitBegunDuringAFrameNeverEndsInThatFrame) {
    auto& starter = go.AddComponent<UpdateStarter>();
    driver.Step(6);
    // The first wait begins in frame 1 and ends in 2. The zero-second wait begins in 2 and ends in
    // 3, and the condition, first checked after that, ends in 4.
    EXPECT_EQ(starter.resumed, (std::vector<std::int64_t>{2, 3, 4}));
}

TEST_F(SequenceTest, StopByHandle) {
    engine::SequenceHandle h = host.StartSequence(host.Forever());
    driver.Step();
    host.StopSequence(h);
    driver.Step(2);
    // One tick on start and one in the first frame; the two steps after the stop add none.
    EXPECT_EQ(host.ticks, 2);
}

}  // namespace
