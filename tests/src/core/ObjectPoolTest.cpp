/*
 * Takes objects from the pool for a template, gives them back or lets them go inactive in other
 * ways, and checks which object the next take returns and how long the template's list has become.
 * Each template has a list keyed by its instance ID; a take hands out the first free entry in it
 * and adds a new one when none is free. Destroyed objects and loaded scenes show only after the
 * driver has stepped a frame, so a Step comes before such checks. The last tests need no pool and
 * cover event listeners, serial texts and layer masks.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "core/ObjectPool.h"
#include "core/OstraMaker2D.h"
#include "engine/app/HeadlessDriver.h"
#include "field/FieldGameObject.h"

using engine::GameObject;
using engine::Quaternion;

namespace {

class ObjectPoolTest : public ::testing::Test {
protected:
    // Comes first because members are initialised in order: the templates and the pool below are
    // made while the driver already exists.
    engine::HeadlessDriver driver;
    GameObject& shot = GameObject::CreateTemplate("Shot");
    GameObject& enemy = GameObject::CreateTemplate("Enemy");
    // Good only while the scene it was fetched in lives, since the pool goes with its scene.
    ObjectPool& pool = ObjectPool::instance();
};

TEST_F(ObjectPoolTest, ReleasedObjectsAreReusedOldestFirstAtTheNewPlace) {
    GameObject& a = pool.GetGameObject(shot, {0, 0, 0}, Quaternion::Identity());
    GameObject& b = pool.GetGameObject(shot, {1, 0, 0}, Quaternion::Identity());
    EXPECT_NE(&a, &b);
    EXPECT_EQ(a.GetTransform().Parent(), &pool.GetTransform());
    // Released in the opposite order to the list, b before a. Reuse by time of release would hand
    // out b, so getting a below shows that the place in the list decides.
    pool.ReleaseGameObject(b);
    pool.ReleaseGameObject(a);
    GameObject& again = pool.GetGameObject(shot, {0.5f, 2, 0}, Quaternion::Identity());
    EXPECT_EQ(&again, &a) << "the first free entry in list order wins";
    EXPECT_TRUE(again.ActiveSelf());
    EXPECT_EQ(again.GetTransform().Position(), (engine::Vector3{0.5f, 2, 0}));
    // With a in use again, b is the only free entry, and the list still holds two: neither of
    // these takes made a new object.
    EXPECT_EQ(&pool.GetGameObject(shot, {}, Quaternion::Identity()), &b);
    EXPECT_EQ(pool.pooledGameObjects[shot.GetInstanceID()].size(), 2u);
}

// A taken object is placed as setting its world place and turn would place it, to the bit: under
// the pool's root as it is (unturned, unscaled, at +0) and moved, turned or scaled, or with -0 in
// it; at places with zeros of both signs, tiny, huge, endless and NaN values; unturned or turned.
TEST_F(ObjectPoolTest, ATakenObjectIsPlacedAsSettingItsWorldPlaceWould) {
    using engine::Vector3;
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The sizes are chosen to upset shortcuts: 1e-40f lies below the smallest normal float, so
    // flushing it to zero would show, and 3e38f is so near the largest float that doubling it
    // overflows.
    const Vector3 places[] = {{0.5f, -2, 0},    {-0.0f, 0, -0.0f}, {0, -0.0f, 1e-40f}, {-1e-40f, 3e38f, -3e38f},
                              {inf, 1, 0},      {1, -inf, -0.0f},  {nan, 0, 0},        {0, 0, nan}};
    // The last turn equals the identity under ==, as -0 equals 0, yet differs from it in its bits.
    // Treating it as unturned must not lose the sign.
    const Quaternion turns[] = {Quaternion::Identity(), Quaternion::AngleAxis(30, {0, 0, 1}),
                                Quaternion{-0.0f, 0, 0, 1}};
    struct Root {
        const char* name;
        Vector3 position;
        Quaternion rotation;
        Vector3 scale;
    };
    const Root roots[] = {
        {"as it is", {0, 0, 0}, Quaternion::Identity(), {1, 1, 1}},
        {"moved", {0.25f, -1, 0}, Quaternion::Identity(), {1, 1, 1}},
        {"at -0", {-0.0f, 0, 0}, Quaternion::Identity(), {1, 1, 1}},
        {"turned", {0, 0, 0}, Quaternion::AngleAxis(90, {0, 0, 1}), {1, 1, 1}},
        {"scaled", {0, 0, 0}, Quaternion::Identity(), {2, 1, 1}},
    };
    // Comparing bit patterns tells -0 from +0 and lets a NaN match the same NaN; == would do
    // neither.
    const auto bits = [](float f) { return std::bit_cast<std::uint32_t>(f); };
    const auto same = [&](Vector3 a, Vector3 b) {
        return bits(a.x) == bits(b.x) && bits(a.y) == bits(b.y) && bits(a.z) == bits(b.z);
    };
    const auto sameTurn = [&](Quaternion a, Quaternion b) {
        return bits(a.x) == bits(b.x) && bits(a.y) == bits(b.y) && bits(a.z) == bits(b.z) && bits(a.w) == bits(b.w);
    };
    engine::Transform& root = pool.GetTransform();
    GameObject& twin = GameObject::Create("Twin");
    // The twin hangs under the same root as the pooled objects, so equal local values mean that
    // both ways converted the world place alike.
    twin.GetTransform().SetParent(&root, false);
    // Five roots, eight places and three turns give 120 rounds. The object is given back in each
    // round, so only the first take makes one and the others place a reused object over its old
    // values.
    for (const Root& r : roots) {
        root.SetLocalPosition(r.position);
        root.SetLocalRotation(r.rotation);
        root.SetLocalScale(r.scale);
        for (const Vector3& place : places)
            for (const Quaternion& turn : turns) {
                GameObject& taken = pool.GetGameObject(shot, place, turn);
                twin.GetTransform().SetPositionAndRotation(place, turn);
                const engine::Transform& t = taken.GetTransform();
                EXPECT_TRUE(same(t.LocalPosition(), twin.GetTransform().LocalPosition()))
                    << r.name << ": " << place.x << ", " << place.y << ", " << place.z;
                EXPECT_TRUE(sameTurn(t.LocalRotation(), twin.GetTransform().LocalRotation()))
                    << r.name << ": " << place.x << ", " << place.y << ", " << place.z;
                pool.ReleaseGameObject(taken);
            }
    }
}

// The shot is already free when an enemy is asked for, so a search across templates would find it.
// It must stay available for the next shot instead.
TEST_F(ObjectPoolTest, TemplatesNeverShareObjects) {
    GameObject& s = pool.GetGameObject(shot, {}, Quaternion::Identity());
    s.SetActive(false);  // deactivated by other code: free as well
    GameObject& e = pool.GetGameObject(enemy, {}, Quaternion::Identity());
    EXPECT_NE(&s, &e);
    EXPECT_EQ(&pool.GetGameObject(shot, {}, Quaternion::Identity()), &s);
}

// Field objects tell the pool when they go, so it need not look through the ones in use; whichever
// way an object goes inactive, the oldest free one is still the one taken.
TEST_F(ObjectPoolTest, FieldObjectsAreReusedOldestFirstHoweverTheyWent) {
    // The name does more than label failures: it also names the template and, further down, picks
    // out the way that needs holders. The lambdas capture nothing, which lets them convert to a
    // plain function pointer.
    struct Case {
        const char* way;
        void (*free)(GameObject&);
    };
    static const Case cases[] = {
        {"given back", [](GameObject& go) { go.GetComponent<FieldGameObject>()->abandon(); }},
        {"deactivated by other code", [](GameObject& go) { go.SetActive(false); }},
        {"its part disabled first",
         [](GameObject& go) {
             // Two separate events: the object goes inactive only with the second, when its part
             // is already off.
             go.GetComponent<FieldGameObject>()->SetEnabled(false);
             go.SetActive(false);
         }},
        {"its part removed first",
         [](GameObject& go) {
             // Destruction waits for the end of the frame, so the part is still attached when the
             // object is deactivated and gone after the Step that follows.
             engine::Destroy(go.GetComponent<FieldGameObject>());
             go.SetActive(false);
         }},
        {"its parent deactivated",
         [](GameObject& go) { go.GetTransform().Parent()->GetGameObject().SetActive(false); }},
    };
    for (const Case& c : cases) {
        // A template for each way starts with an empty list, so the count of five at the end
        // belongs to that way alone.
        GameObject& templ = GameObject::CreateTemplate(std::string("Field ") + c.way);
        templ.AddComponent<FieldGameObject>();
        GameObject* made[4];
        // Nothing is given back in between, so these are four different objects and the index in
        // made is also the place in the list.
        for (GameObject*& go : made) go = &pool.GetGameObject(templ, {}, Quaternion::Identity());
        driver.Step();  // a removed part goes at the end of the frame
        const bool parentWay = std::string(c.way) == "its parent deactivated";
        if (parentWay) {
            // Each object under a holder of its own, so that only the one named goes.
            for (GameObject* go : made) {
                GameObject& holder = GameObject::Create("Holder");
                holder.GetTransform().SetParent(&pool.GetTransform());
                go->GetTransform().SetParent(&holder.GetTransform());
            }
        }
        // The third entry goes a frame before the second. The next take must still return made[1],
        // because age in the list counts and not the time of going.
        c.free(*made[2]);
        driver.Step();
        c.free(*made[1]);
        driver.Step();
        EXPECT_EQ(&pool.GetGameObject(templ, {}, Quaternion::Identity()), made[1]) << c.way;
        // An object under an inactive parent counts as free, so the parent is switched on again
        // before the next take; otherwise the object just taken could be picked a second time.
        if (parentWay) made[1]->GetTransform().Parent()->GetGameObject().SetActive(true);
        EXPECT_EQ(&pool.GetGameObject(templ, {}, Quaternion::Identity()), made[2]) << c.way;
        if (parentWay) made[2]->GetTransform().Parent()->GetGameObject().SetActive(true);
        // Entries 1 and 2 have just been handed out, so a search that only moved forward from
        // there would miss this one at the front of the list.
        c.free(*made[0]);
        driver.Step();
        EXPECT_EQ(&pool.GetGameObject(templ, {}, Quaternion::Identity()), made[0]) << c.way;
        if (parentWay) made[0]->GetTransform().Parent()->GetGameObject().SetActive(true);
        // All four are in use, so this take has to add a fifth entry.
        GameObject& fresh = pool.GetGameObject(templ, {}, Quaternion::Identity());
        for (GameObject* go : made) EXPECT_NE(&fresh, go) << c.way << ": every earlier one is in use";
        EXPECT_EQ(pool.pooledGameObjects[templ.GetInstanceID()].size(), 5u) << c.way;
    }
}

// Enough templates that the pool's index of them grows several times over, taken in an order of
// their own: each keeps its own list and the vacancy its objects report to, so that an object
// given back is the one taken next, however many templates came after it.
TEST_F(ObjectPoolTest, ManyTemplatesEachKeepTheirOwnList) {
    std::vector<GameObject*> templates;
    for (int i = 0; i < 150; ++i) {
        GameObject& templ = GameObject::CreateTemplate("Template " + std::to_string(i));
        templ.AddComponent<FieldGameObject>();
        templates.push_back(&templ);
    }
    const auto take = [&](GameObject& templ) -> GameObject& {
        return pool.GetGameObject(templ, {}, Quaternion::Identity());
    };
    const auto giveBack = [](GameObject& go) { go.GetComponent<FieldGameObject>()->abandon(); };
    std::vector<std::pair<GameObject*, GameObject*>> made;
    // Every template gets its two objects before any is given back. The objects of the early
    // templates must therefore still reach their own list after the index has grown for the later
    // ones.
    for (std::size_t n = 0; n < templates.size(); ++n) {
        // As 37 and 150 have no common factor, this visits each template exactly once: 0, 37, 74,
        // 111, 148, 35 and so on. The second loop uses the same formula, so made[n] belongs to the
        // template it picks.
        GameObject& templ = *templates[(n * 37) % templates.size()];
        GameObject& first = take(templ);
        made.emplace_back(&first, &take(templ));
    }
    for (std::size_t n = 0; n < templates.size(); ++n) {
        GameObject& templ = *templates[(n * 37) % templates.size()];
        GameObject& first = *made[n].first;
        giveBack(first);
        EXPECT_EQ(&take(templ), &first) << templ.Name();
        // The first and second objects are both in use here, so the list has to grow to three.
        GameObject& third = take(templ);
        EXPECT_NE(&third, made[n].second) << templ.Name() << ": the second is still in use";
        giveBack(first);
        EXPECT_EQ(&take(templ), &first) << templ.Name();
        const auto& list = pool.pooledGameObjects[templ.GetInstanceID()];
        // Stops the test here if the list is shorter, as the indexing below would run past its
        // end.
        ASSERT_EQ(list.size(), 3u) << templ.Name();
        EXPECT_EQ(list[0].Get(), &first) << templ.Name();
        EXPECT_EQ(list[2].Get(), &third) << templ.Name();
    }
}

TEST_F(ObjectPoolTest, RefreshDestroysFreeObjectsOnly) {
    GameObject& busy = pool.GetGameObject(shot, {}, Quaternion::Identity());
    GameObject& idle = pool.GetGameObject(shot, {}, Quaternion::Identity());
    // Watches the object without keeping it: the reference turns false once the object is
    // destroyed, where a plain C++ reference would dangle.
    engine::Ref<GameObject> idleRef = &idle;
    pool.ReleaseGameObject(idle);
    pool.Refresh();
    // Refresh's destruction takes effect at the end of the frame; before this step the idle object
    // could still be found.
    driver.Step();
    EXPECT_FALSE(idleRef);
    // The entry of the destroyed object stays in the list but cannot be reused, so the list now
    // holds the busy one, the dead one and this new one.
    GameObject& fresh = pool.GetGameObject(shot, {}, Quaternion::Identity());
    EXPECT_NE(&fresh, &busy);
    EXPECT_TRUE(busy.ActiveSelf());
    EXPECT_EQ(pool.pooledGameObjects[shot.GetInstanceID()].size(), 3u) << "lists never shrink";
}

TEST_F(ObjectPoolTest, EachSceneGetsItsOwnPool) {
    engine::SceneManager::RegisterScene("Next", [] { return true; });
    engine::Ref<ObjectPool> first = &pool;
    engine::SceneManager::LoadScene("Next");
    // The load is carried out in this step and takes the old pool along. From here on the
    // fixture's pool reference must not be used, so the checks ask instance() again.
    driver.Step();
    EXPECT_FALSE(first);
    EXPECT_NE(&ObjectPool::instance(), nullptr);
    EXPECT_EQ(ObjectPool::instance().GetGameObject().Name(), "ObjectPool");
}

TEST(OstraMaker2DTest, ListenersAreAppendedAsEntriesOfTheirKind) {
    engine::HeadlessDriver driver;
    auto& trigger = GameObject::Create("Button").AddComponent<engine::EventTrigger>();
    int downs = 0;
    // The listener counts through a reference to a local, which stays valid because the event is
    // sent within this same function.
    Ostra::Utility::OstraMaker2D::AddEventTriggerListener(trigger, engine::EventTriggerType::PointerDown,
                                                          [&downs](engine::PointerEventData&) { ++downs; });
    Ostra::Utility::OstraMaker2D::AddEventTriggerListener(trigger, engine::EventTriggerType::PointerClick,
                                                          [](engine::PointerEventData&) {});
    ASSERT_EQ(trigger.entries.size(), 2u);
    EXPECT_EQ(trigger.entries[0].eventID, engine::EventTriggerType::PointerDown);
    EXPECT_EQ(trigger.entries[1].eventID, engine::EventTriggerType::PointerClick);
    engine::PointerEventData data;
    // Only the entry whose kind matches the event may run: both listeners are attached, yet the
    // count must come to one.
    trigger.OnPointerEvent(engine::EventTriggerType::PointerDown, data);
    EXPECT_EQ(downs, 1);
}

// An object's serial writer keeps the identity's part from use to use and writes a serial of the
// same length over the last one: whatever the steps, each serial is the one composed anew, in a
// buffer that never grows past its first room.
TEST(OstraMaker2DTest, ASerialWriterWritesWhatComposingAnewWrites) {
    using Ostra::Utility::OstraMaker2D;
    struct Step {
        std::int32_t id;
        std::int32_t count;
        // Written into the string first, as a load or other code may leave it.
        const char* before = nullptr;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
    };
    // Going from 9 to 10 lengthens the text by one, so the kept part cannot simply be written
    // over. In the last case "13_color_4" has the same ten characters in length as the writer's
    // own "12_color_3", so length alone does not prove that the identity in the string is still
    // the right one.
    const Case cases[] = {
        {"counting up past a digit", {{4711, 0}, {4711, 1}, {4711, 9}, {4711, 10}, {4711, 99}, {4711, 100}}},
        {"a new identity", {{12, 5}, {34, 5}, {12, 5}, {-7, 5}}},
        {"the extremes", {{INT32_MIN, INT32_MAX}, {INT32_MIN, INT32_MIN}, {INT32_MAX, 0}, {0, 0}, {0, -1}}},
        {"a text of the same length in between", {{12, 3}, {12, 4, "abcdefghij"}, {12, 5, "zz"}, {12, 6, ""}}},
        {"a serial of another object of the same length", {{12, 3}, {12, 4, "13_color_4"}, {21, 4, "12_color_4"}}},
    };
    for (const Case& c : cases) {
        // The writer remembers the identity from step to step, so each case starts with a new one
        // and a new string.
        OstraMaker2D::SerialWriter writer;
        std::string serial;
        const char* buffer = nullptr;
        for (const Step& step : c.steps) {
            if (step.before) serial = step.before;
            writer.Write(serial, step.id, step.count);
            EXPECT_EQ(serial, OstraMaker2D::CreateSerial_GameObject(step.id, step.count))
                << c.name << ": " << step.id << ", " << step.count;
            // Once there is room for the longest serial, no later write needs to allocate.
            EXPECT_GE(serial.capacity(), OstraMaker2D::LongestSerial) << c.name;
            // Skipped on the first step, which has no earlier buffer, and after an outside
            // assignment, which may choose its own.
            if (!step.before && buffer) {
                EXPECT_EQ(serial.data(), buffer) << c.name << ": the buffer was grown";
            }
            buffer = serial.data();
        }
    }
}

TEST(OstraMaker2DTest, SerialsAndLayerMasks) {
    using Ostra::Utility::OstraMaker2D;
    EXPECT_EQ(OstraMaker2D::CreateSerial_GameObject(1234, 0), "1234_color_0");
    EXPECT_EQ(OstraMaker2D::CreateSerial_GameObject(-56, 7), "-56_color_7");
    // Written into a reused buffer: the longest serial fits the room the first write takes, and a
    // longer one before leaves nothing behind.
    std::string serial;
    OstraMaker2D::CreateSerial_GameObject(serial, 12, 3);
    EXPECT_EQ(serial, "12_color_3");
    const char* const buffer = serial.data();
    // The smallest 32-bit integer has no positive counterpart in 32 bits, so writing a minus sign
    // and then the negated value would overflow. This text is 28 characters long.
    OstraMaker2D::CreateSerial_GameObject(serial, INT32_MIN, INT32_MAX);
    EXPECT_EQ(serial, "-2147483648_color_2147483647");
    // The longest possible serial: 11 characters for each number and 7 for the middle make 29.
    OstraMaker2D::CreateSerial_GameObject(serial, INT32_MIN, INT32_MIN);
    EXPECT_EQ(serial, "-2147483648_color_-2147483648");
    EXPECT_EQ(serial.size(), OstraMaker2D::LongestSerial);
    EXPECT_EQ(serial.data(), buffer) << "the buffer was grown";
    // Going from 29 characters down to 11 checks that the old tail is cut off.
    OstraMaker2D::CreateSerial_GameObject(serial, -56, 7);
    EXPECT_EQ(serial, "-56_color_7");
    struct Case {
        int layer;
        std::uint32_t mask;
        bool inside;
    };
    // Layers wrap at 32, so 40 tests the same bit as 8. Layer 31 needs the top bit, which is why
    // the masks are unsigned, and an empty mask contains no layer.
    for (const Case& c : {Case{8, 1u << 8, true}, Case{40, 1u << 8, true}, Case{9, 1u << 8, false},
                          Case{0, 1u, true}, Case{31, 1u << 31, true}, Case{5, 0u, false}})
        EXPECT_EQ(OstraMaker2D::LayerInLayerMask(c.layer, c.mask), c.inside) << "layer " << c.layer;
}

}  // namespace
