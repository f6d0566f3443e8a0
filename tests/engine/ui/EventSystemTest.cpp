/*
 * Checks which element gets the press, release and click when boxes overlap, hide themselves, sit
 * in canvas groups or belong to several canvases. The tests build boxes through the fixture, queue
 * input on the driver in screen pixels, and run frames with Step or Tap. Listeners append
 * "name:kind" strings to the fixture's events list, which is compared in order and has to be
 * cleared between rounds because it keeps growing. Where the front-to-back order matters, the
 * event system's last hit list is compared too.
 */
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "UiFixture.h"

using engine::EventTriggerType;
using engine::GameObject;
using engine::Vector2;
using Events = std::vector<std::string>;

namespace {

constexpr EventTriggerType kPress[] = {EventTriggerType::PointerDown, EventTriggerType::PointerUp,
                                       EventTriggerType::PointerClick};

class EventSystemTest : public ui_test::UiFixture {
protected:
    // An array does not convert to the initializer_list that Listen takes, so the three kinds are
    // spelled out.
    void ListenPress(GameObject& go) { Listen(go, {kPress[0], kPress[1], kPress[2]}); }

    // Front element first. The list is that of the latest pointer lookup, so read it straight
    // after the frame under test.
    std::vector<std::string> HitNames() {
        std::vector<std::string> names;
        for (const auto& hit : engine::EventSystem::Current().LastHits()) names.push_back(hit.gameObject->Name());
        return names;
    }
};

TEST_F(EventSystemTest, ClickOnlyForDownAndUpOnTheSameElement) {
    // The canvas matches the 1080x1920 screen, so canvas units are pixels around the centre (540, 960).
    ListenPress(Box("A", canvasObject, {-200, 0}, {100, 100}));
    ListenPress(Box("B", canvasObject, {200, 0}, {100, 100}));
    // a and b are the box centres (540 - 200 and 540 + 200); empty lies above both boxes, which
    // end at y 1010.
    const Vector2 a{340, 960}, b{740, 960}, empty{540, 1500};
    struct Case {
        Vector2 down, up;
        Events expected;
    };
    // In the second case A still hears the release over B because it took the press, but there is
    // no click and B hears nothing. The last case moves 90 pixels each way yet stays inside A,
    // which covers 290 to 390 by 910 to 1010, so it still clicks.
    const Case cases[] = {
        {a, a, {"A:PointerDown", "A:PointerUp", "A:PointerClick"}},
        {a, b, {"A:PointerDown", "A:PointerUp"}},
        {empty, a, {}},
        {{295, 915}, {385, 1005}, {"A:PointerDown", "A:PointerUp", "A:PointerClick"}},
    };
    for (const Case& c : cases) {
        events.clear();
        driver.PointerDown(c.down);
        driver.Step();
        driver.PointerUp(c.up);
        driver.Step();
        EXPECT_EQ(events, c.expected) << "down " << c.down.x << " up " << c.up.x;
    }
}

TEST_F(EventSystemTest, PointerDownArrivesInThePressFrame) {
    GameObject& shot = Box("Shot", canvasObject, {0, 0}, {100, 100});
    Listen(shot, {EventTriggerType::PointerDown});
    driver.PointerDown({540, 960});
    driver.Step();
    EXPECT_EQ(events, (Events{"Shot:PointerDown"}));
    driver.PointerUp({540, 960});
    driver.Step();
    EXPECT_EQ(events.size(), 1u) << "a pointer-down listener hears nothing of the release";
}

TEST_F(EventSystemTest, FrontElementTakesThePointer) {
    GameObject& back = Box("Back", canvasObject, {0, 0}, {300, 300});
    Box("Child", back, {0, 0}, {100, 100});
    GameObject& front = Box("Front", canvasObject, {0, 0}, {200, 200});
    ListenPress(back);
    ListenPress(front);
    // Made later but sorted behind: a lower sorting order.
    GameObject& under = MakeCanvas("Under", -1);
    Box("UnderBox", under, {0, 0}, {500, 500});
    GameObject& over = MakeCanvas("Over", 5);
    // This canvas sorts in front of the others, so its text would head the hit list if it were a
    // raycast target.
    Box("OverText", over, {0, 0}, {50, 50}).GetComponent<engine::Image>()->raycastTarget = false;

    driver.Tap({540, 960});
    // Front precedes Child because a later sibling lies over the whole subtree of an earlier one,
    // and Child precedes its own parent. UnderBox is last through its canvas order of -1, although
    // it was made after them.
    EXPECT_EQ(HitNames(), (Events{"Front", "Child", "Back", "UnderBox"}));
    EXPECT_EQ(events, (Events{"Front:PointerDown", "Front:PointerUp", "Front:PointerClick"}));

    events.clear();
    // Pixel 660 is past Front's right edge at 640 and Child's at 590, but inside Back's at 690.
    driver.Tap({540 + 120, 960});
    EXPECT_EQ(events, (Events{"Back:PointerDown", "Back:PointerUp", "Back:PointerClick"}))
        << "outside the front element the one behind it reacts";
}

TEST_F(EventSystemTest, AnElementHiddenByItsPressTakesNoReleaseInThatFrame) {
    Box("Back", canvasObject, {0, 0}, {300, 300});
    GameObject& front = Box("Front", canvasObject, {0, 0}, {100, 100});
    front.AddComponent<engine::EventTrigger>().AddListener(EventTriggerType::PointerDown,
                                                           [&](engine::PointerEventData&) { front.SetActive(false); });
    // Both are queued before the single step, so the listener hides Front between the press and
    // the release of one frame.
    driver.PointerDown({540, 960});
    driver.PointerUp({540, 960});
    driver.Step();
    EXPECT_FALSE(front.ActiveSelf());
    EXPECT_EQ(HitNames(), (Events{"Back"})) << "the release looks past what the press hid";
}

TEST_F(EventSystemTest, GroupFlagsDecideWhoReacts) {
    GameObject& behind = Box("Behind", canvasObject, {0, 0}, {400, 400});
    GameObject& panel = Box("Panel", canvasObject, {0, 0}, {300, 300});
    auto& group = panel.AddComponent<engine::CanvasGroup>();
    GameObject& button = Box("Button", panel, {0, 0}, {100, 100});
    ListenPress(behind);
    ListenPress(button);
    auto& inner = button.AddComponent<engine::CanvasGroup>();
    struct Case {
        bool interactable, blocks, innerIgnoresParents;
        Events expected;
        const char* why;
    };
    // Panel is a later sibling than Behind and covers the tapped point, so Behind can react only
    // when the panel's group lets the touch through.
    const Case cases[] = {
        {true, true, false, {"Button:PointerDown", "Button:PointerUp", "Button:PointerClick"}, "unlocked"},
        {false, false, false, {"Behind:PointerDown", "Behind:PointerUp", "Behind:PointerClick"},
         "locked: the panel is not hit, the touch falls through"},
        {false, true, false, {}, "not interactable but blocking: nothing reacts"},
        {false, false, true, {"Button:PointerDown", "Button:PointerUp", "Button:PointerClick"},
         "a group that ignores its parents is not locked with them"},
    };
    // Each round sets the three varying flags, so no case depends on the one before it.
    for (const Case& c : cases) {
        group.interactable = c.interactable;
        group.blocksRaycasts = c.blocks;
        inner.ignoreParentGroups = c.innerIgnoresParents;
        events.clear();
        driver.Tap({540, 960});
        EXPECT_EQ(events, c.expected) << c.why;
    }
}

TEST_F(EventSystemTest, ButtonClicksOnlyWhileInteractable) {
    GameObject& go = Box("Button", canvasObject, {0, 0}, {100, 100});
    auto& button = go.AddComponent<engine::Button>();
    int clicks = 0;
    button.onClick.AddListener([&] { ++clicks; });
    driver.Tap({540, 960});
    EXPECT_EQ(clicks, 1);
    button.interactable = false;
    driver.Tap({540, 960});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(button.CurrentTint(), button.disabledColor);
    // Switched back on first, so that only the group can be what holds the count at 1 below.
    button.interactable = true;
    go.AddComponent<engine::CanvasGroup>().interactable = false;
    driver.Tap({540, 960});
    EXPECT_EQ(clicks, 1) << "a non-interactable group above disables the button too";
}

TEST_F(EventSystemTest, CopiedButtonStartsWithoutListeners) {
    GameObject& go = Box("Button", canvasObject, {0, 0}, {100, 100});
    int clicks = 0;
    go.AddComponent<engine::Button>().onClick.AddListener([&] { ++clicks; });
    GameObject& copy = engine::Instantiate(go, &canvasObject.GetTransform());
    engine::Destroy(&go);
    // A frame runs between the destroy and the tap, so the tap meets the copy and not the
    // original, whose listener would count.
    driver.Step();
    driver.Tap({540, 960});
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(copy.GetComponent<engine::Button>()->onClick.ListenerCount(), 0);
}

}  // namespace
