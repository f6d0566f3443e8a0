// A headless world with one canvas and helpers to build UI elements and inject pointer input in screen pixels.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/HeadlessDriver.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace ui_test {

class UiFixture : public ::testing::Test {
protected:
    engine::HeadlessDriver driver;
    engine::GameObject& canvasObject = MakeCanvas("Canvas");
    std::vector<std::string> events;

    static engine::GameObject& MakeCanvas(const std::string& name, int sortingOrder = 0) {
        engine::GameObject& go = engine::CreateUIObject(name);
        go.AddComponent<engine::Canvas>().sortingOrder = sortingOrder;
        return go;
    }

    // A centre-anchored element with an image, `size` canvas units large at `position` from the parent's centre.
    static engine::GameObject& Box(const std::string& name, engine::GameObject& parent, engine::Vector2 position,
                                   engine::Vector2 size) {
        engine::GameObject& go = engine::CreateUIObject(name, parent.GetComponent<engine::RectTransform>());
        auto& rt = *go.GetComponent<engine::RectTransform>();
        rt.SetAnchoredPosition(position);
        rt.SetSizeDelta(size);
        go.AddComponent<engine::Image>();
        return go;
    }

    // Records "<name>:<kind>" for every event of these kinds on the object.
    void Listen(engine::GameObject& go, std::initializer_list<engine::EventTriggerType> kinds) {
        auto* trigger = go.GetComponent<engine::EventTrigger>();
        if (!trigger) trigger = &go.AddComponent<engine::EventTrigger>();
        for (engine::EventTriggerType kind : kinds) {
            const std::string label = go.Name() + ":" + engine::EnumTraits<engine::EventTriggerType>::Info().NameOf(static_cast<int>(kind));
            trigger->AddListener(kind, [this, label](engine::PointerEventData&) { events.push_back(label); });
        }
    }

    engine::InputState& Input() { return driver.GetWorld().Service<engine::InputState>(); }
    void Move(engine::Vector2 p) { driver.PointerMove(p); }
    void Scroll(float steps) { driver.Scroll(steps); }

    // Down, the moves, and up on successive frames.
    void Gesture(std::initializer_list<engine::Vector2> path) {
        const engine::Vector2* p = path.begin();
        driver.PointerDown(*p);
        driver.Step();
        for (++p; p + 1 < path.end(); ++p) {
            Move(*p);
            driver.Step();
        }
        Move(*p);
        driver.PointerUp(*p);
        driver.Step();
    }
};

}  // namespace ui_test
