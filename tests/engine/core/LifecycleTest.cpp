/*
 * Checks when component hooks run as objects are created, switched, reparented and destroyed.
 * Recorders write "label:Hook" lines to one shared log, the driver advances the engine a frame at
 * a time, and the tests compare the log with the expected order, clearing it between stages so
 * that only the latest stage counts. Hooks caused by activation appear in the log at once, while
 * Start, the updates and the effects of Destroy need a Step. Further tests cover lookups,
 * references to destroyed objects, ids and layers.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "engine/app/HeadlessDriver.h"
#include "engine/core/GameObject.h"
#include "support/Recorder.h"

using engine::GameObject;
using testing_support::Recorder;

namespace {

using Log = std::vector<std::string>;

// Spawns a recorded helper from its Start, as a manager builds its pieces.
class SpawnInStart : public engine::Component {
    ENGINE_COMPONENT(SpawnInStart)
    std::shared_ptr<Log> log;
    void Start() override {
        // Awake and OnEnable run inside AddComponent, before the shared log is set, so they end up
        // in the recorder's own log. The shared one sees the helper only from its Start on.
        auto& r = GameObject::Create("helper").AddComponent<Recorder>();
        r.log = log;
        r.label = "h";
    }
};

// Runs an action from its OnDisable.
class ActOnDisable : public engine::Component {
    ENGINE_COMPONENT(ActOnDisable)
    std::function<void()> action;
    void OnDisable() override {
        // Calling an empty std::function throws, and the action is unset until a test assigns it.
        if (action) action();
    }
};

class LifecycleTest : public ::testing::Test {
protected:
    engine::HeadlessDriver driver;
    std::shared_ptr<Log> log = std::make_shared<Log>();

    // Gives the recorder the shared log and a label, and first carries over what it has already
    // written. The default label is the single letter r, so substr(1) turns "r:Awake" into
    // ":Awake", and label "a" makes it "a:Awake". On an inactive object there is nothing to carry
    // over.
    Recorder& Add(GameObject& go, const std::string& label) {
        auto& r = go.AddComponent<Recorder>();
        // Hooks that ran during the addition went to the recorder's own log under its default label.
        for (const std::string& line : *r.log) log->push_back(label + line.substr(1));
        r.log = log;
        r.label = label;
        return r;
    }
};

TEST_F(LifecycleTest, HooksRunInEngineOrder) {
    GameObject& go = GameObject::Create("a");
    Add(go, "a");
    EXPECT_EQ(*log, (Log{"a:Awake", "a:OnEnable"}));
    driver.Step();
    EXPECT_EQ(*log, (Log{"a:Awake", "a:OnEnable", "a:Start", "a:Update", "a:LateUpdate"}));
    log->clear();
    driver.Step();
    EXPECT_EQ(*log, (Log{"a:Update", "a:LateUpdate"}));
    log->clear();
    engine::Destroy(&go);
    EXPECT_TRUE(log->empty()) << "destroy waits for the end of the frame";
    driver.Step();
    // The object still gets its Update and LateUpdate in the frame that ends with its destruction.
    EXPECT_EQ(*log, (Log{"a:Update", "a:LateUpdate", "a:OnDisable", "a:OnDestroy"}));
}

TEST_F(LifecycleTest, InactiveObjectWakesOnFirstActivationOnly) {
    GameObject& go = GameObject::Create("a");
    go.SetActive(false);
    Add(go, "a");
    EXPECT_TRUE(log->empty());
    driver.Step();
    EXPECT_TRUE(log->empty()) << "no Start or Update while inactive";
    // Only this first activation brings Awake; the switches after it add OnDisable and OnEnable
    // alone.
    go.SetActive(true);
    go.SetActive(false);
    go.SetActive(true);
    EXPECT_EQ(*log, (Log{"a:Awake", "a:OnEnable", "a:OnDisable", "a:OnEnable"}));
}

TEST_F(LifecycleTest, HierarchyActivationAndDisabledComponents) {
    GameObject& parent = GameObject::Create("p");
    GameObject& child = GameObject::Create("c");
    child.GetTransform().SetParent(&parent.GetTransform());
    Add(parent, "p");
    Recorder& c = Add(child, "c");
    c.SetEnabled(false);
    log->clear();

    parent.SetActive(false);
    EXPECT_FALSE(child.ActiveInHierarchy());
    EXPECT_TRUE(child.ActiveSelf());
    EXPECT_EQ(*log, (Log{"p:OnDisable"})) << "a disabled component gets no OnDisable";
    log->clear();
    c.SetEnabled(true);
    EXPECT_TRUE(log->empty()) << "enabling on an inactive object waits for activation";
    parent.SetActive(true);
    // The child was enabled while its parent was off, so its OnEnable arrives now, after the
    // parent's.
    EXPECT_EQ(*log, (Log{"p:OnEnable", "c:OnEnable"}));
}

// Runs an action from its OnDisable or OnEnable.
class OnSwitch : public engine::Component {
    ENGINE_COMPONENT(OnSwitch)
    std::function<void()> onDisable, onEnable;
    void OnEnable() override {
        // On an active object this already runs inside AddComponent, before a test can assign the
        // function.
        if (onEnable) onEnable();
    }
    void OnDisable() override {
        if (onDisable) onDisable();
    }
};

// A hook that switches another large tree on or off walks that tree inside the walk that called
// it; the outer walk then goes on with its own objects, each told once.
TEST_F(LifecycleTest, AHookSwitchingAnotherTreeInsideAWalkLeavesTheOuterWalkWhole) {
    GameObject& outer = GameObject::Create("outer");
    GameObject& first = GameObject::Create("first");
    GameObject& last = GameObject::Create("last");
    first.GetTransform().SetParent(&outer.GetTransform());
    last.GetTransform().SetParent(&outer.GetTransform());
    GameObject& big = GameObject::Create("big");
    // Switched off before the children get their recorders, so none of them wakes during the
    // setup.
    big.SetActive(false);
    constexpr int kChildren = 600;
    for (int i = 0; i < kChildren; ++i) {
        GameObject& child = GameObject::Create("child");
        child.GetTransform().SetParent(&big.GetTransform());
        Add(child, "k");
    }
    Add(outer, "o");
    // Sits on the middle object of the walk: outer comes before it and last after it, which shows
    // whether the outer walk continues once the hook returns.
    OnSwitch& hook = first.AddComponent<OnSwitch>();
    hook.onDisable = [&] { big.SetActive(true); };
    hook.onEnable = [&] { big.SetActive(false); };
    Add(last, "l");
    log->clear();

    const auto count = [&](const std::string& line) { return std::count(log->begin(), log->end(), line); };
    outer.SetActive(false);
    EXPECT_EQ(count("k:OnEnable"), kChildren);
    EXPECT_EQ(count("o:OnDisable"), 1);
    EXPECT_EQ(count("l:OnDisable"), 1) << "the object after the hook's is still told";
    // The line for last must come after all the lines of the big tree, since the inner walk
    // finishes inside the hook.
    EXPECT_EQ(log->back(), "l:OnDisable");
    log->clear();
    outer.SetActive(true);
    EXPECT_EQ(count("k:OnDisable"), kChildren);
    EXPECT_EQ(count("l:OnEnable"), 1);
    EXPECT_EQ(log->back(), "l:OnEnable");
    EXPECT_FALSE(big.GetTransform().Children().front()->GetGameObject().ActiveInHierarchy());
}

TEST_F(LifecycleTest, UpdatesFollowCreationOrderAndSkipDisabled) {
    GameObject& a = GameObject::Create("a");
    GameObject& b = GameObject::Create("b");
    // The recorder on b is added before the one on a, although object a is older; the updates
    // follow the order in which the components were made.
    Add(b, "b");
    Recorder& ra = Add(a, "a");
    driver.Step();
    log->clear();
    ra.SetEnabled(false);
    // Drops the lines that switching the component off has just logged, leaving those of the next
    // frame.
    log->clear();
    driver.Step();
    EXPECT_EQ(*log, (Log{"b:Update", "b:LateUpdate"}));
    ra.SetEnabled(true);
    log->clear();
    driver.Step();
    // Every Update of the frame runs before the first LateUpdate.
    EXPECT_EQ(*log, (Log{"b:Update", "a:Update", "b:LateUpdate", "a:LateUpdate"}));
}

// A hook that runs while an object switches off may bring another object under it, which is then
// off with it but whose components had their OnEnable: the phase walks must still pass them by
// until the hierarchy is on again.
TEST_F(LifecycleTest, ObjectsBroughtUnderAHierarchyAsItSwitchesOffDoNotUpdate) {
    struct Case {
        const char* name;
        // Brings `brought` under `parent` from the parent's OnDisable.
        void (*bring)(GameObject& parent, GameObject& brought);
        // True where the object is already an inactive child of the parent; false where it is
        // active and separate until the hook moves it.
        bool startsUnder;
    };
    // The lambdas capture nothing, which lets them convert to the plain function pointer in Case.
    const Case cases[] = {
        {"an inactive child switched on", [](GameObject&, GameObject& brought) { brought.SetActive(true); }, true},
        {"an active object moved under it",
         [](GameObject& parent, GameObject& brought) { brought.GetTransform().SetParent(&parent.GetTransform()); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& parent = GameObject::Create("p");
        GameObject& brought = GameObject::Create("b");
        if (c.startsUnder) {
            brought.GetTransform().SetParent(&parent.GetTransform());
            // Switched off before its recorder is added, so it first wakes when the parent's hook
            // turns it on. This is why Awake is accepted in the log below.
            brought.SetActive(false);
        }
        Add(brought, "b");
        parent.AddComponent<ActOnDisable>().action = [&parent, &brought, bring = c.bring] { bring(parent, brought); };
        driver.Step();
        log->clear();

        parent.SetActive(false);
        EXPECT_FALSE(brought.ActiveInHierarchy());
        driver.Step();
        // A second frame catches a component that would join the updates only one frame late.
        driver.Step();
        for (const std::string& line : *log)
            EXPECT_TRUE(line == "b:Awake" || line == "b:OnEnable") << line << " while its hierarchy is off";
        log->clear();
        // Destroying the parent further down runs OnDisable again, which would otherwise repeat
        // the action.
        parent.GetComponent<ActOnDisable>()->action = nullptr;
        parent.SetActive(true);
        driver.Step();
        EXPECT_NE(std::find(log->begin(), log->end(), "b:Update"), log->end()) << "updates again once on";
        // In both cases the brought object is a child of the parent by now and goes with it, so
        // the next case starts without either.
        engine::Destroy(&parent);
        driver.Step();
        log->clear();
    }
}

TEST_F(LifecycleTest, ComponentsMadeByAStartStartAndUpdateInTheSameFrame) {
    GameObject::Create("manager").AddComponent<SpawnInStart>().log = log;
    // One Step is enough, because a component added during the Start phase is still started in
    // that phase and then joins the updates of the same frame.
    driver.Step();
    EXPECT_EQ(*log, (Log{"h:Start", "h:Update", "h:LateUpdate"}));
}

TEST_F(LifecycleTest, DestroyTakesChildrenAndRefsReadNone) {
    GameObject& parent = GameObject::Create("p");
    GameObject& child = GameObject::Create("c");
    child.GetTransform().SetParent(&parent.GetTransform());
    Recorder& rc = Add(child, "c");
    engine::Ref<GameObject> parentRef = &parent;
    engine::Ref<GameObject> childRef = &child;
    engine::Ref<Recorder> recorderRef = &rc;
    engine::Destroy(&parent);
    EXPECT_TRUE(parentRef) << "still there until the end of the frame";
    driver.Step();
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(recorderRef);
    // The child is gone from lookup by name too, although only its parent was passed to Destroy.
    EXPECT_EQ(GameObject::Find("c"), nullptr);
    // A new object reusing the slot must not revive the old handle.
    GameObject& fresh = GameObject::Create("fresh");
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childRef);
    // A reference made from the new object resolves normally, so the old ones are empty because
    // they are stale.
    EXPECT_EQ(engine::Ref<GameObject>(&fresh).Get(), &fresh);
}

TEST_F(LifecycleTest, DestroyingAComponentLeavesTheObject) {
    GameObject& go = GameObject::Create("a");
    Recorder& r = Add(go, "a");
    // Passing the component and not its object limits the destruction to it; r must not be used
    // after the Step.
    engine::Destroy(&r);
    driver.Step();
    EXPECT_EQ(go.GetComponent<Recorder>(), nullptr);
    EXPECT_EQ(GameObject::Find("a"), &go);
}

TEST_F(LifecycleTest, FindingByNameTagAndType) {
    GameObject& a = GameObject::Create("Enemy1");
    a.SetTag("Enemy");
    GameObject& b = GameObject::Create("Enemy2");
    b.SetTag("Enemy");
    Add(b, "b");
    GameObject& hidden = GameObject::Create("Hidden");
    hidden.SetActive(false);
    EXPECT_EQ(GameObject::Find("Enemy2"), &b);
    EXPECT_EQ(GameObject::Find("Hidden"), nullptr) << "finding sees active objects only";
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("Enemy").size(), 2u);
    // Only one recorder exists here, so the search by type has a single possible answer.
    EXPECT_EQ(engine::FindObjectOfType<Recorder>(), b.GetComponent<Recorder>());
    b.GetTransform().SetParent(&a.GetTransform());
    // Object a has no recorder of its own, so the answer has to come from the child.
    EXPECT_EQ(a.GetComponentInChildren<Recorder>(), b.GetComponent<Recorder>());
    // The search upwards starts at the object itself, so b's own Transform is found before its
    // parent's.
    EXPECT_EQ(b.GetComponentInParent<engine::Transform>(), &b.GetTransform());
    EXPECT_EQ(a.GetTransform().Find("Enemy2"), &b.GetTransform());
}

TEST_F(LifecycleTest, IdentitiesAreUniqueAndLayersBounded) {
    GameObject& a = GameObject::Create("a");
    GameObject& b = GameObject::Create("b");
    EXPECT_NE(a.GetInstanceID(), b.GetInstanceID());
    // An object and its Transform have different ids as well, so an id alone tells the two apart.
    EXPECT_NE(a.GetInstanceID(), a.GetTransform().GetInstanceID());
    a.SetLayer(31);
    a.SetLayer(32);
    // Layer 31 is accepted, while the call with 32 leaves the layer at 31.
    EXPECT_EQ(a.Layer(), 31);
}

}  // namespace
