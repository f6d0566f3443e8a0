#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>

#include "engine/app/HeadlessDriver.h"
#include "engine/core/GameObject.h"
#include "support/Recorder.h"

using engine::Component;
using engine::GameObject;
using testing_support::Recorder;

namespace {

using Log = std::vector<std::string>;

class FixedOnly : public Component {
    ENGINE_COMPONENT(FixedOnly)
    void FixedUpdate() override {}
};

class Moves : public Component {
protected:
    void Update() override {}
};
// The hook comes from a base between it and Component.
class MovesFast : public Moves {
    ENGINE_COMPONENT(MovesFast)
};

// Counts its activations; the hooks come from a base between it and Component.
class Counts : public Component {
public:
    int enabled = 0, disabled = 0;

protected:
    void OnEnable() override { ++enabled; }
    void OnDisable() override { ++disabled; }
};
class CountsToo : public Counts {
    ENGINE_COMPONENT(CountsToo)
};

// Runs an action from its Update, once.
class Trigger : public Component {
    ENGINE_COMPONENT(Trigger)
    std::function<void()> action;
    void Update() override {
        if (auto a = std::exchange(action, {})) a();
    }
};

// Not a component: found through the components that also derive from it.
class Scored {
public:
    virtual ~Scored() = default;
    virtual int Score() const = 0;
};
class Coin : public Component, public Scored {
    ENGINE_COMPONENT(Coin)
    int value = 1;
    int Score() const override { return value; }
};

// Notes its object's components version when it is destroyed.
class WatchesVersion : public Component {
    ENGINE_COMPONENT(WatchesVersion)
    std::uint64_t* seen = nullptr;
    void OnDestroy() override { *seen = GetGameObject().ComponentsVersion(); }
};

TEST(PhaseListTest, ATypeTakesPartInThePhasesItHasHooksFor) {
    engine::HeadlessDriver driver;
    GameObject& go = GameObject::CreateTemplate("t");
    struct Case {
        Component* component;
        unsigned hooks;
    } cases[] = {
        {&go.GetTransform(), 0},
        {&go.AddComponent<Recorder>(), Component::kUpdateHook | Component::kLateUpdateHook | Component::kEnableHook |
                                           Component::kDisableHook},
        {&go.AddComponent<FixedOnly>(), Component::kFixedUpdateHook},
        {&go.AddComponent<MovesFast>(), Component::kUpdateHook},
        {&go.AddComponent<CountsToo>(), Component::kEnableHook | Component::kDisableHook},
    };
    for (const Case& c : cases) EXPECT_EQ(c.component->PhaseHooks(), c.hooks) << c.component->TypeName();

    // The activation hooks a base declares run as the type's own.
    GameObject& live = GameObject::Create("live");
    CountsToo& counts = live.AddComponent<CountsToo>();
    live.SetActive(false);
    live.SetActive(true);
    EXPECT_EQ(counts.enabled, 2);
    EXPECT_EQ(counts.disabled, 1);
}

class PhaseOrderTest : public ::testing::Test {
protected:
    engine::HeadlessDriver driver;
    std::shared_ptr<Log> log = std::make_shared<Log>();

    Recorder& Add(const std::string& label) {
        auto& r = GameObject::Create(label).AddComponent<Recorder>();
        r.log = log;
        r.label = label;
        return r;
    }
};

// Joining the update list mid-walk: behind the walk waits for the next frame, ahead of it runs now.
TEST_F(PhaseOrderTest, ComponentsEnabledDuringUpdateKeepCreationOrder) {
    Recorder& early = Add("early");
    auto& trigger = GameObject::Create("trigger").AddComponent<Trigger>();
    Recorder& late = Add("late");
    driver.Step();
    early.SetEnabled(false);
    late.SetEnabled(false);
    trigger.action = [&] {
        early.SetEnabled(true);
        late.SetEnabled(true);
        Add("new");
    };
    log->clear();
    driver.Step();
    EXPECT_EQ(*log, (Log{"early:OnEnable", "late:OnEnable", "late:Update", "early:LateUpdate", "late:LateUpdate"}))
        << "the new component starts next frame";
    log->clear();
    driver.Step();
    EXPECT_EQ(*log, (Log{"new:Start", "early:Update", "late:Update", "new:Update", "early:LateUpdate",
                         "late:LateUpdate", "new:LateUpdate"}));
}

// Counts its phase hooks and runs an action from one of them, once.
class Counter : public Component {
    ENGINE_COMPONENT(Counter)
    enum Phase { kFixed, kUpdate, kLate };
    std::array<int, 3> calls{};
    Phase actsIn = kUpdate;
    std::function<void()> action;

protected:
    void FixedUpdate() override { Run(kFixed); }
    void Update() override { Run(kUpdate); }
    void LateUpdate() override { Run(kLate); }

private:
    void Run(Phase phase) {
        ++calls[phase];
        if (phase != actsIn) return;
        if (auto a = std::exchange(action, {})) a();
    }
};

// A component switched off and on again during a pass (a pooled object let go and taken back) is
// walked at most once in it, whether the walk has passed it, is on it or has not reached it yet;
// one switched off before the walk reaches it is not walked.
TEST(PhaseWalkTest, AComponentSwitchedOffAndOnDuringAPassRunsAtMostOnceInIt) {
    enum class Target { Itself, Earlier, Later };
    enum class Switch { Flag, Object };
    const char* phaseNames[] = {"fixed update", "update", "late update"};
    const char* targetNames[] = {"itself", "an earlier component", "a later component"};
    for (int phase = Counter::kFixed; phase <= Counter::kLate; ++phase)
        for (Target target : {Target::Itself, Target::Earlier, Target::Later})
            for (Switch how : {Switch::Flag, Switch::Object})
                for (bool backOn : {true, false}) {
                    SCOPED_TRACE(std::string(phaseNames[phase]) + ", " + targetNames[static_cast<int>(target)] +
                                 (how == Switch::Flag ? ", enabled flag" : ", object active") +
                                 (backOn ? ", off and on twice" : ", off"));
                    engine::HeadlessDriver driver;
                    auto& reference = GameObject::Create("reference").AddComponent<Counter>();
                    auto& earlier = GameObject::Create("earlier").AddComponent<Counter>();
                    auto& actor = GameObject::Create("actor").AddComponent<Counter>();
                    auto& later = GameObject::Create("later").AddComponent<Counter>();
                    Counter& switched = target == Target::Itself ? actor : target == Target::Earlier ? earlier : later;
                    driver.Step();
                    // A frame with a fixed step in it.
                    while (reference.calls[Counter::kFixed] == 0) driver.Step();
                    auto set = [&](bool on) {
                        if (how == Switch::Flag) switched.SetEnabled(on);
                        else switched.GetGameObject().SetActive(on);
                    };
                    actor.actsIn = static_cast<Counter::Phase>(phase);
                    actor.action = [&] {
                        set(false);
                        if (!backOn) return;
                        set(true);
                        set(false);
                        set(true);
                    };
                    for (Counter* c : {&reference, &earlier, &actor, &later}) c->calls = {};
                    driver.Step();
                    while (reference.calls[Counter::kFixed] == 0) driver.Step();
                    const int passes = reference.calls[phase];
                    ASSERT_EQ(passes, 1);
                    // Walked already when it was switched (the actor itself included), or not yet.
                    const bool walked = target != Target::Later;
                    if (walked) {
                        EXPECT_EQ(switched.calls[phase], passes);
                    } else if (backOn) {
                        EXPECT_LE(switched.calls[phase], passes);
                    } else {
                        EXPECT_EQ(switched.calls[phase], 0);
                    }
                    for (Counter* c : {&reference, &earlier, &actor, &later}) {
                        if (c == &switched) continue;
                        EXPECT_EQ(c->calls[phase], passes) << c->Name();
                    }
                }
}

// After every step the cached state equals a walk up the parents.
TEST(ActiveInHierarchyTest, TheCacheFollowsActivationReparentingAndDestruction) {
    engine::HeadlessDriver driver;
    GameObject& root = GameObject::Create("root");
    GameObject& mid = GameObject::Create("mid");
    GameObject& leaf = GameObject::Create("leaf");
    GameObject& other = GameObject::Create("other");
    mid.GetTransform().SetParent(&root.GetTransform());
    leaf.GetTransform().SetParent(&mid.GetTransform());
    GameObject* all[] = {&root, &mid, &leaf, &other};
    auto walked = [](const GameObject& go) {
        for (const engine::Transform* t = &go.GetTransform(); t; t = t->Parent())
            if (!t->GetGameObject().ActiveSelf()) return false;
        return true;
    };
    const std::pair<const char*, std::function<void()>> steps[] = {
        {"root off", [&] { root.SetActive(false); }},
        {"leaf off under an inactive root", [&] { leaf.SetActive(false); }},
        {"root on", [&] { root.SetActive(true); }},
        {"leaf on", [&] { leaf.SetActive(true); }},
        {"other off", [&] { other.SetActive(false); }},
        {"mid moves under inactive other", [&] { mid.GetTransform().SetParent(&other.GetTransform()); }},
        {"other on", [&] { other.SetActive(true); }},
        {"mid moves to the top", [&] { mid.GetTransform().SetParent(nullptr); }},
        {"mid off, leaf moves out", [&] {
             mid.SetActive(false);
             leaf.GetTransform().SetParent(&root.GetTransform());
         }},
    };
    for (const auto& [name, step] : steps) {
        step();
        for (GameObject* go : all) EXPECT_EQ(go->ActiveInHierarchy(), walked(*go)) << name << ": " << go->Name();
    }
    engine::Destroy(&root);
    driver.Step();
    EXPECT_EQ(GameObject::Find("leaf"), nullptr);
    EXPECT_FALSE(GameObject::CreateTemplate("template").ActiveInHierarchy());
}

TEST(FindObjectsOfTypeTest, ReadsALiveRegistryInCreationOrder) {
    engine::HeadlessDriver driver;
    Coin& first = GameObject::Create("a").AddComponent<Coin>();
    std::vector<Coin*> coins;
    engine::FindObjectsOfType(coins);
    EXPECT_EQ(coins, (std::vector<Coin*>{&first}));

    // Made after the first lookup, inactive, destroyed, and looked up through an interface.
    GameObject& hidden = GameObject::Create("hidden");
    hidden.SetActive(false);
    hidden.AddComponent<Coin>();
    Coin& second = GameObject::Create("b").AddComponent<Coin>();
    second.value = 5;
    engine::FindObjectsOfType(coins);
    EXPECT_EQ(coins, (std::vector<Coin*>{&first, &second}));
    std::vector<Scored*> scored;
    engine::FindObjectsOfType(scored);
    ASSERT_EQ(scored.size(), 2u);
    EXPECT_EQ(scored[1]->Score(), 5);

    engine::Destroy(&first);
    EXPECT_EQ(engine::FindObjectOfType<Coin>(), &first) << "still there until the end of the frame";
    driver.Step();
    EXPECT_EQ(engine::FindObjectsOfType<Coin>(), (std::vector<Coin*>{&second}));
    hidden.SetActive(true);
    EXPECT_EQ(engine::FindObjectsOfType<Coin>().size(), 2u);
}

// GetComponent remembers each component type's answer per target type; the remembered answers
// must be dynamic_cast's, interfaces that sit at an offset inside the component included.
TEST(GetComponentTest, RememberedCastsMatchDynamicCast) {
    engine::HeadlessDriver driver;
    GameObject& a = GameObject::Create("a");
    Coin& coin = a.AddComponent<Coin>();
    FixedOnly& fixed = a.AddComponent<FixedOnly>();
    GameObject& b = GameObject::Create("b");
    MovesFast& fast = b.AddComponent<MovesFast>();
    Coin& other = b.AddComponent<Coin>();
    other.value = 7;
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(a.GetComponent<Scored>(), dynamic_cast<Scored*>(&coin));
        EXPECT_NE(static_cast<void*>(a.GetComponent<Scored>()), static_cast<void*>(&coin)) << "the interface sits at an offset";
        EXPECT_EQ(b.GetComponent<Scored>()->Score(), 7);
        EXPECT_EQ(a.GetComponent<FixedOnly>(), &fixed);
        EXPECT_EQ(b.GetComponent<FixedOnly>(), nullptr);
        EXPECT_EQ(b.GetComponent<Moves>(), &fast);
        EXPECT_EQ(a.GetComponent<Moves>(), nullptr);
        const GameObject& constB = b;
        EXPECT_EQ(constB.GetComponent<const Coin>(), &other);
    }
}

// A pointer kept beside the object's components version is trusted while the version reads the
// same: every step that may change what GetComponent answers must change it, the others need not.
TEST(GetComponentTest, TheComponentsVersionChangesWheneverALookupMayAnswerDifferently) {
    engine::HeadlessDriver driver;
    GameObject& parent = GameObject::Create("parent");
    GameObject& go = GameObject::Create("go");
    Coin* coin = &go.AddComponent<Coin>();
    struct Step {
        const char* name;
        std::function<void()> run;
        bool changes;
    };
    const Step steps[] = {
        {"a component added", [&] { go.AddComponent<FixedOnly>(); }, true},
        {"a second of the same type added", [&] { go.AddComponent<Coin>(); }, true},
        {"deactivated and activated", [&] { go.SetActive(false); go.SetActive(true); }, false},
        {"a component disabled", [&] { coin->SetEnabled(false); }, false},
        {"moved under a parent", [&] { go.GetTransform().SetParent(&parent.GetTransform()); }, false},
        {"a frame without changes", [&] { driver.Step(); }, false},
        {"a component destroyed (pending)", [&] { engine::Destroy(coin); }, true},
        {"the destroyed component removed", [&] { driver.Step(); }, true},
        {"a component added while inactive", [&] { go.SetActive(false); go.AddComponent<MovesFast>(); }, true},
    };
    for (const Step& step : steps) {
        const std::uint64_t before = go.ComponentsVersion();
        Coin* const found = go.GetComponent<Coin>();
        step.run();
        if (step.changes) EXPECT_NE(go.ComponentsVersion(), before) << step.name;
        else {
            EXPECT_EQ(go.ComponentsVersion(), before) << step.name;
            EXPECT_EQ(go.GetComponent<Coin>(), found) << step.name;
        }
    }
    EXPECT_NE(go.GetComponent<Coin>(), coin) << "the second coin answers once the first is destroyed";

    // Destroying the object marks its components one by one as their hooks run: a hook reads a
    // changed version before it could see a component that is going.
    std::uint64_t seen = 0;
    GameObject& doomed = GameObject::Create("doomed");
    doomed.AddComponent<WatchesVersion>().seen = &seen;
    const std::uint64_t alive = doomed.ComponentsVersion();
    engine::Destroy(&doomed);
    EXPECT_EQ(doomed.ComponentsVersion(), alive) << "nothing changes until the end of the frame";
    driver.Step();
    EXPECT_NE(seen, alive);
}

}  // namespace
