// What a headless UI test asks of the screen: is a panel shown, and a finger on a drawn element.
#pragma once

#include <gtest/gtest.h>

#include "engine/app/HeadlessDriver.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace testing_support {

inline bool Shown(const engine::GameObject* go) { return go && go->ActiveInHierarchy(); }
inline bool Shown(const engine::Ref<engine::GameObject>& go) { return Shown(go.Get()); }
template <class T>
bool Shown(const engine::Ref<T>& panel) {
    return panel && panel->GetGameObject().ActiveInHierarchy();
}

// A finger on the middle of a drawn element.
inline void TapOn(engine::HeadlessDriver& driver, const engine::GameObject& go) {
    const auto* rt = go.GetComponent<engine::RectTransform>();
    ASSERT_NE(rt, nullptr) << go.Name();
    const engine::UiRect r = rt->ScreenRect();
    driver.Tap({r.x + r.width / 2, r.y + r.height / 2});
}

// A finger pushing a list up by 40 % of its view, from the view's middle, in five frames.
inline void DragUp(engine::HeadlessDriver& driver, const engine::UiRect& view) {
    const engine::Vector2 middle{view.x + view.width / 2, view.y + view.height / 2};
    driver.PointerDown(middle);
    driver.Step();
    for (int i = 1; i <= 4; ++i) {
        driver.PointerMove({middle.x, middle.y + view.height * 0.1f * static_cast<float>(i)});
        driver.Step();
    }
    driver.PointerUp({middle.x, middle.y + view.height * 0.4f});
    driver.Step();
}

}  // namespace testing_support
