/*
 * Plays tweens and tween sequences through a headless driver and checks the values they write, the
 * frame in which their callbacks fire and how they end. The fixture holds one float that most
 * tweens drive and a list of events stamped with the frame number, so a test reads as: build
 * tweens, run some seconds, compare both. Tweens are advanced by the world's tween manager once
 * per frame, and the handles a test keeps only refer to them. Getters, setters and callbacks
 * capture the fixture or test locals by reference, so those must outlive the tweens that use them.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/app/HeadlessDriver.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"

using engine::Ease;
using engine::GameObject;
using engine::LoopType;
using engine::Tween;
using engine::TweenSequence;
using engine::Vector3;

namespace {

// Stands in for a UI group and a text element: public fields that tweens drive.
class Panel : public engine::Component {
    ENGINE_COMPONENT(Panel)
    float alpha = 1;
    // The channels differ from each other and from the tween's end value, so a fade that wrote
    // more than alpha would show.
    engine::Color color{0.2f, 0.4f, 0.6f, 1};
    engine::Vector2 size{100, 50};
};

// Runs a piece of test code from its first Update, in the middle of a frame.
class OnFirstUpdate : public engine::Component {
    ENGINE_COMPONENT(OnFirstUpdate)
    std::function<void()> action;
    void Update() override {
        // The action is moved out and the member emptied before the call, so it runs once, and a
        // later Update finds nothing to run.
        if (action) std::exchange(action, {})();
    }
};

class TweenTest : public ::testing::Test {
protected:
    // Declared before the manager reference below, whose initialiser asks this driver's world for
    // the service.
    engine::HeadlessDriver driver;
    engine::TweenManager& tweens = driver.GetWorld().Service<engine::TweenManager>();
    float value = 0;
    std::vector<std::string> events;

    // A linear tween of `value`, with no target.
    Tween Linear(float end, float duration) {
        // The getter is called for the start value when the tween begins to play, not here, so
        // changes to the value before then count.
        return Tween::To([this] { return value; }, [this](float v) { value = v; }, end, duration)
            .SetEase(Ease::Linear);
    }
    std::function<void()> Note(std::string what) {
        // The text is copied into the callback, but the frame number is read when it fires, so
        // "done@60" means it ran in frame 60.
        return [this, what] { events.push_back(what + "@" + std::to_string(engine::Time::FrameCount())); };
    }
    // Frames are 1/60 s; a tween made before the first frame takes its first step in frame 1.
    void Seconds(double s) { driver.RunSeconds(s); }
};

TEST_F(TweenTest, PlaysFromTheCurrentValueAndLandsOnTheEndOnTime) {
    value = 2;
    Tween t = Linear(4, 1.0f).OnComplete(Note("done"));
    Seconds(0.5);
    EXPECT_NEAR(value, 3.0f, 1e-4f);
    // Frame 59 must still be active and frame 60 must finish it. The end value is then compared
    // exactly, since the last step has to land on the end and not merely near it.
    driver.Step(29);
    EXPECT_TRUE(t.IsActive());
    driver.Step();
    EXPECT_EQ(value, 4.0f);
    EXPECT_FALSE(t.IsActive());
    // A further second shows that completion fires once and that the finished tween has left the
    // manager.
    Seconds(1);
    EXPECT_EQ(events, (std::vector<std::string>{"done@60"}));
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(TweenTest, WithoutAnEasingNamedItEasesOutQuadratically) {
    Tween::To([this] { return value; }, [this](float v) { value = v; }, 1.0f, 1.0f);
    Seconds(0.5);
    EXPECT_NEAR(value, 0.75f, 1e-4f);
}

TEST_F(TweenTest, FieldAndAlphaFactoriesDriveTheTargetsFields) {
    GameObject& go = GameObject::Create("panel");
    Panel& panel = go.AddComponent<Panel>();
    Tween::To(panel, &Panel::alpha, 0, 1.0f).SetEase(Ease::Linear);
    Tween::To(panel, &Panel::size, {200, 150}, 1.0f).SetEase(Ease::Linear);
    Tween fade = Tween::Alpha(panel, &Panel::color, 0.0f, 1.0f).SetEase(Ease::Linear);
    Tween::LocalMoveY(go.GetTransform(), 8, 1.0f);
    Seconds(0.5);
    // Someone else changes the colour and the x position meanwhile; the tweens keep to their parts.
    panel.color.r = 1;
    // Only x is changed here; y is passed back as the tween left it. A tween that cached the whole
    // vector at its start would put x back to 0.
    go.GetTransform().SetLocalPosition({3, go.GetTransform().LocalPosition().y, 0});
    Seconds(0.5);
    EXPECT_EQ(go.GetTransform().LocalPosition(), Vector3(3, 8, 0));
    EXPECT_EQ(panel.alpha, 0.0f);
    EXPECT_EQ(panel.size, engine::Vector2(200, 150));
    EXPECT_EQ(panel.color, engine::Color(1, 0.4f, 0.6f, 0));
    EXPECT_FALSE(fade.IsActive());
}

struct LoopCase {
    const char* name;
    int loops;
    LoopType type;
    double at;
    float expected;
    bool active;
};

class TweenLoopTest : public TweenTest, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(TweenLoopTest, ValueAfterTime) {
    const LoopCase& c = GetParam();
    // With a 1 s loop and an end of 1, the value is simply the progress within the current loop.
    Linear(1, 1.0f).SetLoops(c.loops, c.type);
    Seconds(c.at);
    EXPECT_NEAR(value, c.expected, 1e-4f);
    EXPECT_EQ(tweens.ActiveCount(), c.active ? 1u : 0u);
}

// Restart at 1.25 s is a quarter into the second loop, so 0.25; Yoyo runs that loop backwards, so
// 0.75. A finished Yoyo rests on the start after an even count and on the end after an odd one. At
// 10.5 s the endless Yoyo is half way through its eleventh loop, a forward one. A count of 0 plays
// once, and -1 does not end.
INSTANTIATE_TEST_SUITE_P(
    Loops, TweenLoopTest,
    ::testing::Values(LoopCase{"restart_second_loop", 3, LoopType::Restart, 1.25, 0.25f, true},
                      LoopCase{"restart_ends_on_end", 3, LoopType::Restart, 3.0, 1.0f, false},
                      LoopCase{"yoyo_going_back", 2, LoopType::Yoyo, 1.25, 0.75f, true},
                      LoopCase{"yoyo_even_count_ends_on_start", 2, LoopType::Yoyo, 2.0, 0.0f, false},
                      LoopCase{"yoyo_odd_count_ends_on_end", 3, LoopType::Yoyo, 3.0, 1.0f, false},
                      LoopCase{"endless_yoyo_keeps_going", -1, LoopType::Yoyo, 10.5, 0.5f, true},
                      LoopCase{"zero_loops_play_once", 0, LoopType::Restart, 1.0, 1.0f, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TweenTest, DelayWaitsAndTheStartValueIsTakenWhenItEnds) {
    Linear(10, 1.0f).SetDelay(0.5f).OnComplete(Note("done"));
    Seconds(0.25);
    EXPECT_EQ(value, 0.0f);
    value = 5;
    // One second in all has passed, of which 0.5 s was delay, so the tween is half way from 5 to
    // 10. Had the start been read at creation, the value would be 5.
    Seconds(0.75);
    EXPECT_NEAR(value, 7.5f, 1e-3f) << "half way from the value it had when the delay ended";
    Seconds(0.5);
    EXPECT_EQ(value, 10.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"done@90"}));
}

TEST_F(TweenTest, ScaledTweensFollowTheTimeScaleAndUnscaledOnesDoNot) {
    float real = 0;
    engine::Time::SetTimeScale(0.5f);
    Linear(1, 1.0f);
    Tween::To([&] { return real; }, [&](float v) { real = v; }, 1.0f, 1.0f).SetEase(Ease::Linear).SetUpdate(true);
    // After one real second at half speed the scaled tween has had 0.5 s, while the one with
    // SetUpdate(true) has had its full second.
    Seconds(1);
    EXPECT_EQ(real, 1.0f);
    EXPECT_NEAR(value, 0.5f, 1e-4f);
}

TEST_F(TweenTest, SequenceLaysOutAppendJoinInsertIntervalAndCallbacks) {
    float b = 0, c = 0, d = 0;
    auto tweenOf = [](float& x, float end, float duration) {
        // Capturing the reference parameter by reference binds to the caller's float, which stays
        // valid after this helper returns.
        return Tween::To([&x] { return x; }, [&x](float v) { x = v; }, end, duration).SetEase(Ease::Linear);
    };
    TweenSequence s = TweenSequence::Create();
    // Append places an item at the current end and moves the end on. Join starts with the last
    // appended tween, and Insert takes an absolute time, to which the tween's own delay is added:
    // 0.25 + 0.25 puts that one at 0.5. Neither the join nor the insert reaches past the end here,
    // so the length stays 1 + 0.5 + 1 = 2.5 s.
    s.AppendCallback(Note("begin"))
        .Append(Linear(1, 1.0f).OnComplete(Note("a-done")))  // 0 .. 1
        .Join(tweenOf(b, 1, 0.5f))                            // 0 .. 0.5
        .AppendInterval(0.5f)                                 // 1 .. 1.5
        .AppendCallback(Note("after-interval"))               // 1.5
        .Append(tweenOf(c, 1, 1.0f))                          // 1.5 .. 2.5
        .Insert(0.25f, tweenOf(d, 1, 0.25f).SetDelay(0.25f))  // 0.5 .. 0.75
        .InsertCallback(0.75f, Note("at-0.75"))
        .OnComplete(Note("done"));
    EXPECT_DOUBLE_EQ(s.Duration(), 2.5);

    Seconds(0.5);
    EXPECT_NEAR(value, 0.5f, 1e-4f);
    EXPECT_EQ(b, 1.0f);
    EXPECT_NEAR(d, 0.0f, 1e-4f);
    Seconds(0.1);
    // At 0.6 s the inserted tween is 0.1 s into its 0.25 s, so 0.4. At 2.0 s the last appended one
    // is 0.5 s into its single second, so 0.5.
    EXPECT_NEAR(d, 0.4f, 1e-3f);
    Seconds(1.4);
    EXPECT_EQ(value, 1.0f);
    EXPECT_NEAR(c, 0.5f, 1e-3f);
    Seconds(1);
    EXPECT_EQ(c, 1.0f);
    EXPECT_FALSE(s.IsActive());
    // Events come in timeline order, not in the order they were added. The callback at time 0
    // fires with the first step, in frame 1, and not while the sequence is being built.
    EXPECT_EQ(events, (std::vector<std::string>{"begin@1", "at-0.75@45", "a-done@60", "after-interval@90",
                                                "done@150"}));
}

TEST_F(TweenTest, RestartLoopsOfASequenceStartOverAndReplayTheirCallbacks) {
    TweenSequence::Create()
        .AppendCallback(Note("start"))
        .Append(Linear(1, 1.0f))
        .AppendCallback(Note("end"))
        .SetLoops(2, LoopType::Restart);
    Seconds(1.5);
    // The second loop is half done and plays from 0 again: the nested tween keeps the start value
    // of its first run and does not read the 1 it had reached.
    EXPECT_NEAR(value, 0.5f, 1e-3f);
    Seconds(1);
    // At 1 s the first loop ends and the second begins in the same frame.
    EXPECT_EQ(events, (std::vector<std::string>{"start@1", "end@60", "start@60", "end@120"}));
}

TEST_F(TweenTest, YoyoLoopsOfASequenceRunBackAndTheTurningPointFiresOnce) {
    TweenSequence::Create().Append(Linear(1, 1.0f)).AppendCallback(Note("turn")).SetLoops(2, LoopType::Yoyo);
    Seconds(1.5);
    EXPECT_NEAR(value, 0.5f, 1e-3f);
    Seconds(0.5);
    EXPECT_EQ(value, 0.0f);
    // The callback sits at 1 s, the point where the first loop ends and the backward one begins,
    // so both loops touch it, yet it must be recorded once.
    EXPECT_EQ(events, (std::vector<std::string>{"turn@60"}));
}

TEST_F(TweenTest, ASequenceEasingShapesItsWholeTimeline) {
    TweenSequence::Create().Append(Linear(1, 1.0f)).SetEase(Ease::InQuad);
    Seconds(0.5);
    // InQuad maps half the time to 0.25 of the timeline, and the linear tween inside gives 0.25
    // there.
    EXPECT_NEAR(value, 0.25f, 1e-3f);
}

TEST_F(TweenTest, RealTimeSequenceCompletesWhileTheTimeScaleIsZeroAndAScaledOneStandsStill) {
    engine::Time::SetTimeScale(0);
    float scaled = 0;
    // SetUpdate(true) on the sequence governs what is inside it: the nested tween and the interval
    // advance in real time without a setting of their own.
    TweenSequence::Create()
        .Append(Linear(1, 1.0f))
        .AppendInterval(0.5f)
        .AppendCallback(Note("real-callback"))
        .SetUpdate(true)
        .OnComplete(Note("real-done"));
    TweenSequence frozen = TweenSequence::Create()
                               .Append(Tween::To([&] { return scaled; }, [&](float v) { scaled = v; }, 1.0f, 1.0f))
                               .OnComplete(Note("scaled-done"));
    Seconds(1.5);
    EXPECT_EQ(value, 1.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"real-callback@90", "real-done@90"}));
    EXPECT_EQ(scaled, 0.0f);
    // Standing still on a zero time scale is not the same as paused or finished; the sequence
    // still counts as playing.
    EXPECT_TRUE(frozen.IsPlaying());
}

struct KillCase {
    const char* name;
    bool complete;
};

class TweenKillTargetTest : public TweenTest, public ::testing::WithParamInterface<KillCase> {};

TEST_P(TweenKillTargetTest, KillsTweensOnTheObjectAndItsComponentsOnly) {
    const bool complete = GetParam().complete;
    GameObject& go = GameObject::Create("panel");
    GameObject& other = GameObject::Create("other");
    engine::Transform& t = go.GetTransform();
    Tween::LocalMove(t, {10, 0, 0}, 1.0f).SetEase(Ease::Linear).OnComplete(Note("move"));
    // The sequence takes the target of its first targeted tween.
    TweenSequence::Create().Append(Linear(1, 1.0f)).Append(Tween::Scale(t, 3.0f, 1.0f)).OnComplete(Note("seq"));
    Tween stays = Tween::LocalMove(other.GetTransform(), {5, 0, 0}, 1.0f);
    Seconds(0.5);

    // The count is two, the move and the sequence. The scale tween inside the sequence is not
    // counted apart, and the move on the other object is left alone.
    EXPECT_EQ(tweens.KillTarget(&go, complete), 2);
    if (complete) {
        // Completing jumps to the end at once, even for parts that had not begun: the scale tween
        // would start only at 1 s, yet the scale is already 3. Both completions are stamped with
        // frame 30, the frame of the kill.
        EXPECT_EQ(t.LocalPosition(), Vector3(10, 0, 0));
        EXPECT_EQ(t.LocalScale(), Vector3(3, 3, 3));
        EXPECT_EQ(value, 1.0f);
        EXPECT_EQ(events, (std::vector<std::string>{"move@30", "seq@30"}));
    } else {
        // Without completion the values stay where the kill caught them: the move half way at 5,
        // the scale still untouched.
        EXPECT_NEAR(t.LocalPosition().x, 5.0f, 1e-3f);
        EXPECT_EQ(t.LocalScale(), Vector3(1, 1, 1));
        EXPECT_TRUE(events.empty());
    }
    Seconds(2);
    EXPECT_LT(t.LocalPosition().x, 10.01f);
    EXPECT_EQ(other.GetTransform().LocalPosition(), Vector3(5, 0, 0)) << "another object's tween runs on";
    EXPECT_FALSE(stays.IsActive());
    // Two more seconds must not fire the completions again, nor fire them late after a plain kill.
    EXPECT_EQ(events.size(), complete ? 2u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Completion, TweenKillTargetTest,
                         ::testing::Values(KillCase{"without_completion", false}, KillCase{"with_completion", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TweenTest, DestroyedTargetEndsItsTweenSilently) {
    GameObject& go = GameObject::Create("doomed");
    GameObject& keeper = GameObject::Create("keeper");
    int writes = 0;
    Tween own = Tween::To(go, [] { return 0.0f; }, [&](float) { ++writes; }, 1.0f, 1.0f).OnComplete(Note("own"));
    Tween::LocalMove(go.GetTransform(), {1, 0, 0}, 1.0f).OnComplete(Note("move"));
    // Inside a sequence only the doomed object's part stops; the rest plays on.
    float nested = 0;
    // The explicit target keeps the sequence from taking the doomed object as its own, which would
    // end the whole sequence with that object.
    TweenSequence s = TweenSequence::Create()
                          .SetTarget(&keeper)
                          .Append(Tween::To(go, [] { return 0.0f; }, [&](float v) { nested = v; }, 1.0f, 1.0f)
                                      .SetEase(Ease::Linear)
                                      .OnComplete(Note("nested")))
                          .Join(Linear(1, 1.0f))
                          .OnComplete(Note("sequence"));
    Seconds(0.25);
    engine::Destroy(&go);
    driver.Step();
    // Read after the step that follows Destroy, so a write during that frame does not count
    // against the test; from here on there must be none.
    const int writesBefore = writes;
    const float nestedBefore = nested;
    Seconds(2);
    EXPECT_FALSE(own.IsActive());
    EXPECT_EQ(writes, writesBefore);
    EXPECT_EQ(nested, nestedBefore);
    EXPECT_EQ(value, 1.0f);
    // The joined tween still runs its full second and the sequence completes in frame 60, while
    // completions tied to the destroyed object stay silent.
    EXPECT_EQ(events, (std::vector<std::string>{"sequence@60"}));
    EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenTest, KillingFromInsideCallbacksIsSafe) {
    // A completion callback kills another running tween and itself.
    float other = 0;
    Tween victim = Tween::To([&] { return other; }, [&](float v) { other = v; }, 1.0f, 2.0f);
    Tween first;
    first = Linear(1, 0.5f).OnComplete([&] {
        victim.Kill();
        // This tween is already completing, so the request to complete it must do nothing. Firing
        // the callback again would call this line again without end.
        first.Kill(true);
        events.push_back("first");
    });
    Seconds(0.5);
    const float frozen = other;
    Seconds(1);
    EXPECT_EQ(other, frozen);
    EXPECT_FALSE(victim.IsActive());

    // A sequence callback kills its own sequence: nothing after it runs.
    events.clear();
    // The handle is declared first and assigned afterwards because the callback captures it by
    // reference and needs it filled in by the time it runs, which is in the next step.
    TweenSequence stopped;
    stopped = TweenSequence::Create()
                  .AppendCallback([&] { stopped.Kill(); })
                  .AppendCallback(Note("after-kill"))
                  .OnComplete(Note("stopped-done"));
    // A sequence callback completes its own sequence: the rest fires once, then the completion.
    TweenSequence finished;
    finished = TweenSequence::Create()
                   .AppendCallback([&] { finished.Kill(true); })
                   .AppendInterval(1.0f)
                   .AppendCallback(Note("rest"))
                   .OnComplete(Note("finished-done"));
    driver.Step();
    // 90 frames have passed, so this is frame 91. Kill(true) skips the one-second interval: the
    // remaining callback and the completion both fire within that frame, and the killed sequence
    // adds nothing.
    EXPECT_EQ(events, (std::vector<std::string>{"rest@91", "finished-done@91"}));
    EXPECT_FALSE(stopped.IsActive());
    EXPECT_FALSE(finished.IsActive());
    Seconds(2);
    EXPECT_EQ(events.size(), 2u);
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(TweenTest, AFadeCompletionThatKillsItsOwnTargetEndsTheRealTimeShowing) {
    // The one-time text shape: zoom, stay, fade; the fade's end kills what is on the object and hides it.
    engine::Time::SetTimeScale(0);
    GameObject& go = GameObject::Create("text");
    Panel& text = go.AddComponent<Panel>();
    auto show = [&] {
        go.GetTransform().SetLocalScale({20, 20, 20});
        text.color.a = 1;
        int kind = 0;
        engine::EnumTraits<Ease>::Info().ValueOf("OutCirc", kind);
        TweenSequence::Create()
            .Append(Tween::Scale(go.GetTransform(), 1.0f, 1.0f).SetEase(static_cast<Ease>(kind)))
            .AppendInterval(1.0f)
            .Append(Tween::Alpha(text, &Panel::color, 0.0f, 0.5f).OnComplete([&] {
                events.push_back("end@" + std::to_string(engine::Time::FrameCount()));
                // The sequence took this object as its target from the scale tween, so this call
                // kills the sequence that is running the callback. Its own completion, noted as
                // "never", therefore must not fire.
                tweens.KillTarget(&go);
                go.SetActive(false);
            }))
            .OnComplete(Note("never"))
            .SetUpdate(true);
    };
    show();
    Seconds(1);
    EXPECT_EQ(go.GetTransform().LocalScale(), Vector3(1, 1, 1));
    Seconds(2);
    EXPECT_FALSE(go.ActiveSelf());
    EXPECT_EQ(text.color.a, 0.0f);
    go.SetActive(true);
    show();
    Seconds(3);
    // A showing lasts 1 + 1 + 0.5 = 2.5 s, or 150 frames. The second begins after 180 frames and
    // so ends in 330, which shows that the kill left nothing behind to disturb a new run on the
    // same object.
    EXPECT_EQ(events, (std::vector<std::string>{"end@150", "end@330"}));
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(TweenTest, ACompletionCanStartTheNextTweenOfACycle) {
    // The blink-cycle shape: each completion starts the next tween on the same value.
    std::function<void(float)> next = [&](float to) {
        // The end value is copied into the callback because the parameter is gone by the time the
        // tween completes, while the function itself is captured by reference and must outlive the
        // cycle.
        Linear(to, 0.5f).OnComplete([&, to] {
            events.push_back(std::to_string(value).substr(0, 3));
            // Exact comparison works here, as the value passed in is the same float literal and
            // has not been through any arithmetic.
            next(to == 0.1f ? 0.5f : 0.1f);
        });
    };
    value = 1;
    Linear(0.3f, 0.5f).OnComplete([&] {
        events.push_back(std::to_string(value).substr(0, 3));
        next(0.1f);
    });
    Seconds(2.1);
    // Tweens end every 30 frames, at 30, 60, 90 and 120. After 126 frames the fifth is under way,
    // which is the one still active.
    EXPECT_EQ(events, (std::vector<std::string>{"0.3", "0.1", "0.5", "0.1"}));
    EXPECT_EQ(tweens.ActiveCount(), 1u);
}

TEST_F(TweenTest, ATweenMadeDuringAFrameTakesItsFirstStepInTheNext) {
    GameObject::Create("starter").AddComponent<OnFirstUpdate>().action = [this] {
        Linear(1, 1.0f).OnComplete(Note("done"));
    };
    driver.Step();
    EXPECT_EQ(value, 0.0f) << "made in frame 1's Update, so frame 1's tween pass leaves it";
    // The first step comes in frame 2, so sixty steps end it in frame 61, one later than a tween
    // made before the first frame.
    driver.Step(60);
    EXPECT_EQ(value, 1.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"done@61"}));
}

TEST_F(TweenTest, HandlesNeverDangleAndBegunTweensCannotJoinASequence) {
    Tween t = Linear(1, 0.1f);
    Seconds(0.5);
    EXPECT_FALSE(t.IsActive());
    t.SetEase(Ease::InBack).Kill(true);  // harmless on a finished tween
    // A handle whose tween has ended answers 0 and not the 0.1 s it was made with.
    EXPECT_EQ(t.Duration(), 0.0);

    Tween running = Linear(2, 1.0f);
    driver.Step();
    // Cleared so that a match below can only come from the append that follows.
    engine::Log::ClearLines();
    TweenSequence s = TweenSequence::Create().Append(running);
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Warning, "already begun"));
    EXPECT_EQ(s.Duration(), 0.0);
    // A default-constructed sequence refers to nothing; appending to it is accepted as a call but
    // adds no length.
    EXPECT_TRUE(TweenSequence().Append(Linear(1, 1)).Duration() == 0.0);
}

}  // namespace
