/*
 * Checks what a copy made from a template takes over and what it starts afresh. Each copying test
 * builds a template, fills its components, calls Instantiate and inspects the result. Components
 * name their data fields in Reflect; those values come across, while members left out of it have
 * their defaults in the copy. References to objects within the template must lead to their
 * counterparts in the copy before the copy's Awake runs. The driver is created before any object
 * in each test.
 */
#include <gtest/gtest.h>

#include "engine/app/HeadlessDriver.h"
#include "engine/core/GameObject.h"
#include "support/Recorder.h"

using engine::GameObject;
using engine::Ref;

namespace {

// Data fields of each kind, lists of records among them, and runtime members that a copy must not share.
struct Stop {
    float at = 0;
    std::vector<int> keys;
    // Overrides nothing, since Stop is a plain record and no component; it names the fields of one
    // element of the stops list in Mixed.
    void Reflect(engine::FieldVisitor& v) {
        ENGINE_FIELD(v, at);
        ENGINE_FIELD(v, keys);
    }
};

class Mixed : public engine::Component {
    ENGINE_COMPONENT(Mixed)

    bool flag = false;
    std::int64_t big = 0;
    double ratio = 0;
    std::string label;
    engine::Vector3 offset;
    engine::Color tint;
    std::vector<Stop> stops;
    // Runtime members, filled while playing.
    std::vector<int> seen;
    int frames = 0;

    // The members seen and frames are not visited here, and the copy test relies on that to find
    // them empty and 0. A new data field that copies should carry needs its own line.
    void Reflect(engine::FieldVisitor& v) override {
        ENGINE_FIELD(v, flag);
        ENGINE_FIELD(v, big);
        ENGINE_FIELD(v, ratio);
        ENGINE_FIELD(v, label);
        ENGINE_FIELD(v, offset);
        ENGINE_FIELD(v, tint);
        ENGINE_FIELD(v, stops);
    }
};

// Holds references of every shape a template can have: to itself, into its hierarchy, outside it, in a list.
class Linker : public engine::Component {
    ENGINE_COMPONENT(Linker)

    Ref<GameObject> self;
    Ref<GameObject> child;
    // Refers to a component and not an object, so the copy has to find the matching component on
    // the matching child.
    Ref<testing_support::Recorder> childRecorder;
    Ref<GameObject> outside;
    std::vector<Ref<engine::Transform>> points;
    int value = 0;

    void Reflect(engine::FieldVisitor& v) override {
        ENGINE_FIELD(v, self);
        ENGINE_FIELD(v, child);
        ENGINE_FIELD(v, childRecorder);
        ENGINE_FIELD(v, outside);
        ENGINE_FIELD(v, points);
        ENGINE_FIELD(v, value);
    }
};

TEST(InstantiateTest, ReferencesInsideTheCopyPointIntoTheCopy) {
    engine::HeadlessDriver driver;
    GameObject& outside = GameObject::Create("Outside");
    GameObject& tmpl = GameObject::CreateTemplate("Shot");
    GameObject& tmplChild = GameObject::CreateTemplate("Tip");
    tmplChild.GetTransform().SetParent(&tmpl.GetTransform(), false);
    tmplChild.GetTransform().SetLocalPosition({0, 1, 0});
    auto& recorder = tmplChild.AddComponent<testing_support::Recorder>();
    auto& link = tmpl.AddComponent<Linker>();
    link.self = &tmpl;
    link.child = &tmplChild;
    link.childRecorder = &recorder;
    link.outside = &outside;
    // The child comes first and the root second, the reverse of the hierarchy, so a list rebuilt
    // in tree order would be noticed.
    link.points = {&tmplChild.GetTransform(), &tmpl.GetTransform()};
    link.value = 7;
    tmpl.SetTag("Enemy");
    tmpl.SetLayer(9);

    GameObject& copy = engine::Instantiate(tmpl, {2, 3, 0}, engine::Quaternion::Identity());
    EXPECT_EQ(copy.Name(), "Shot(Clone)");
    EXPECT_EQ(copy.Tag(), "Enemy");
    EXPECT_EQ(copy.Layer(), 9);
    EXPECT_FALSE(copy.IsTemplate());
    auto* copyLink = copy.GetComponent<Linker>();
    // Stops the test here on failure, because the lines below dereference the pointer; the child
    // count is asserted for the same reason before GetChild(0).
    ASSERT_NE(copyLink, nullptr);
    ASSERT_EQ(copy.GetTransform().ChildCount(), 1);
    GameObject& copyChild = copy.GetTransform().GetChild(0).GetGameObject();
    EXPECT_EQ(copyLink->self.Get(), &copy);
    EXPECT_EQ(copyLink->child.Get(), &copyChild);
    EXPECT_EQ(copyLink->childRecorder.Get(), copyChild.GetComponent<testing_support::Recorder>());
    EXPECT_EQ(copyLink->outside.Get(), &outside) << "references outside the template stay";
    ASSERT_EQ(copyLink->points.size(), 2u);
    EXPECT_EQ(copyLink->points[0].Get(), &copyChild.GetTransform());
    EXPECT_EQ(copyLink->points[1].Get(), &copy.GetTransform());
    EXPECT_EQ(copyLink->value, 7);
    // The root of the copy is placed at (2, 3, 0) without rotation and the child keeps its local
    // offset (0, 1, 0), which gives (2, 4, 0) in the world.
    EXPECT_EQ(copyChild.GetTransform().Position(), (engine::Vector3{2, 4, 0}));
    // The template itself is untouched and never updated.
    EXPECT_EQ(link.child.Get(), &tmplChild);
    // The copy shares the template's log; only the copy woke.
    EXPECT_EQ(*recorder.log, (std::vector<std::string>{"r:Awake", "r:OnEnable"}));
}

// Awake of a copy must already see its own child, not the template's.
class Checker : public engine::Component {
    ENGINE_COMPONENT(Checker)
    Ref<GameObject> child;
    // Not visited by Reflect, so a true value in the copy can only come from the copy's own Awake.
    bool sawOwnChild = false;
    // Records what the reference leads to at the moment Awake runs, because a look after
    // Instantiate has returned could not show the order. An empty reference also gives false.
    void Awake() override { sawOwnChild = child && !child->IsTemplate(); }
    void Reflect(engine::FieldVisitor& v) override { ENGINE_FIELD(v, child); }
};

TEST(InstantiateTest, CopyWakesAfterItsReferencesAreRemapped) {
    engine::HeadlessDriver driver;
    GameObject& tmpl = GameObject::CreateTemplate("T");
    GameObject& c = GameObject::CreateTemplate("C");
    c.GetTransform().SetParent(&tmpl.GetTransform());
    tmpl.AddComponent<Checker>().child = &c;
    GameObject& copy = engine::Instantiate(tmpl);
    EXPECT_TRUE(copy.GetComponent<Checker>()->sawOwnChild);
}

TEST(InstantiateTest, InactiveTemplateGivesInactiveCopyUnderParent) {
    engine::HeadlessDriver driver;
    GameObject& parent = GameObject::Create("Pool");
    GameObject& tmpl = GameObject::CreateTemplate("T");
    tmpl.AddComponent<testing_support::Recorder>();
    tmpl.SetActive(false);
    GameObject& copy = engine::Instantiate(tmpl, &parent.GetTransform());
    EXPECT_FALSE(copy.ActiveSelf());
    EXPECT_EQ(copy.GetTransform().Parent(), &parent.GetTransform());
    // An inactive copy does not wake even under an active parent, so neither Awake nor OnEnable is
    // logged.
    EXPECT_TRUE(copy.GetComponent<testing_support::Recorder>()->log->empty());
}

TEST(InstantiateTest, CopiesDataFieldsAndLeavesRuntimeMembersNew) {
    engine::HeadlessDriver driver;
    GameObject& tmpl = GameObject::CreateTemplate("Mixed");
    Mixed& m = tmpl.AddComponent<Mixed>();
    m.flag = true;
    // Needs more than 32 bits, so a copy that passed through a 32-bit integer would lose it.
    m.big = 1ll << 40;
    m.ratio = 0.25;
    m.label = "wave";
    m.offset = {1, 2, 3};
    m.tint = {0.5f, 0.25f, 1, 0.75f};
    // The middle record has no keys and sits between two that do, so keys carried over from a
    // neighbour would show.
    m.stops = {{0.5f, {1, 2}}, {1.5f, {}}, {2.5f, {7}}};
    m.seen = {4, 5};
    m.frames = 9;
    // The enabled state is not among the fields Mixed visits, yet the copy is expected to be
    // disabled as well.
    m.SetEnabled(false);
    const Mixed& c = *engine::Instantiate(tmpl).GetComponent<Mixed>();
    EXPECT_TRUE(c.flag);
    EXPECT_EQ(c.big, 1ll << 40);
    EXPECT_EQ(c.ratio, 0.25);
    EXPECT_EQ(c.label, "wave");
    EXPECT_EQ(c.offset, (engine::Vector3{1, 2, 3}));
    EXPECT_EQ(c.tint, (engine::Color{0.5f, 0.25f, 1, 0.75f}));
    ASSERT_EQ(c.stops.size(), 3u);
    EXPECT_EQ(c.stops[0].keys, (std::vector<int>{1, 2}));
    EXPECT_TRUE(c.stops[1].keys.empty());
    EXPECT_EQ(c.stops[2].at, 2.5f);
    EXPECT_EQ(c.stops[2].keys, (std::vector<int>{7}));
    EXPECT_FALSE(c.Enabled());
    EXPECT_TRUE(c.seen.empty());
    EXPECT_EQ(c.frames, 0);
}

TEST(InstantiateTest, ATemplateCanBeDeletedWithItsChildren) {
    engine::HeadlessDriver driver;
    GameObject& tmpl = GameObject::CreateTemplate("Half");
    GameObject& child = GameObject::CreateTemplate("Built");
    child.GetTransform().SetParent(&tmpl.GetTransform());
    // After the deletion tmpl and child name objects that are gone, so the outcome is read through
    // these references, which then test false.
    Ref<GameObject> tmplRef = &tmpl, childRef = &child;
    // Takes effect at once, children included: no Step is needed before the references read as
    // empty, unlike with Destroy.
    driver.GetWorld().DestroyTemplate(tmpl);
    EXPECT_FALSE(tmplRef);
    EXPECT_FALSE(childRef);
}

}  // namespace
