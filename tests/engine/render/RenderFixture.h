// Shared set-up of the render tests: a small screen, a camera at (0, 0, -10) looking along +z, and a root canvas.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/app/HeadlessDriver.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace render_test {

// 270 by 480 is a 9:16 portrait screen, since 270 * 16 = 480 * 9.
constexpr int kWidth = 270;
constexpr int kHeight = 480;
inline constexpr engine::Color kRed{1, 0, 0, 1}, kGreen{0, 1, 0, 1}, kBlue{0, 0, 1, 1}, kWhite{1, 1, 1, 1};

// Gives each test a new driver, camera and canvas, then lets it add coloured sprites in world
// space or images under the canvas. The helpers return references, so a test can go on changing
// what it added.
class RenderTest : public ::testing::Test {
protected:
    // Constructed with the fixture, so it exists before SetUp creates the first object.
    engine::HeadlessDriver driver;
    engine::Camera* camera = nullptr;
    // Null until SetUp has run; a derived fixture with its own SetUp must call this one before
    // using AddImage without a parent.
    engine::RectTransform* canvas = nullptr;

    void SetUp() override {
        engine::Screen::SetSize(kWidth, kHeight);
        engine::GameObject& go = engine::GameObject::Create("RegularCamera");
        go.GetTransform().SetPosition({0, 0, -10});
        camera = &go.AddComponent<engine::Camera>();
        camera->backgroundColor = {0.2f, 0.2f, 0.2f, 1};
        engine::GameObject& c = engine::CreateUIObject("Canvas");
        c.AddComponent<engine::Canvas>();
        canvas = c.GetComponent<engine::RectTransform>();
    }

    engine::SpriteRenderer& AddSprite(engine::Vector3 position, engine::Color color) {
        engine::GameObject& go = engine::GameObject::Create("Sprite");
        go.GetTransform().SetPosition(position);
        auto& sprite = go.AddComponent<engine::SpriteRenderer>();
        sprite.color = color;
        return sprite;
    }

    // An image of `size` canvas units centred at `position` (canvas units from the canvas centre).
    engine::Image& AddImage(engine::Color color, engine::Vector2 size, engine::Vector2 position = {},
                            engine::RectTransform* parent = nullptr) {
        // A null parent means the root canvas; passing another image's transform nests the new one
        // under it.
        engine::GameObject& go = engine::CreateUIObject("Image", parent ? parent : canvas);
        auto* rt = go.GetComponent<engine::RectTransform>();
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(position);
        auto& img = go.AddComponent<engine::Image>();
        img.color = color;
        return img;
    }
};

// Within the rounding of the software renderer's blending.
inline void ExpectColor(engine::Color actual, engine::Color expected, const std::string& where) {
    // Two byte steps pass and three fail: against an expected 1, 253/255 is accepted and 252/255
    // is not. Alpha is not compared.
    constexpr float kTolerance = 2.5f / 255;
    EXPECT_NEAR(actual.r, expected.r, kTolerance) << where;
    EXPECT_NEAR(actual.g, expected.g, kTolerance) << where;
    EXPECT_NEAR(actual.b, expected.b, kTolerance) << where;
}

}  // namespace render_test
