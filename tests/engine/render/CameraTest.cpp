#include <gtest/gtest.h>

#include <cmath>

#include "engine/app/HeadlessDriver.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"

using engine::Camera;
using engine::GameObject;
using engine::Vector3;

namespace {

class CameraTest : public ::testing::Test {
protected:
    engine::HeadlessDriver driver;
    Camera* camera = nullptr;

    void SetUp() override {
        GameObject& go = GameObject::Create("RegularCamera");
        go.SetTag("MainCamera");
        go.GetTransform().SetPosition({0, 0, -10});
        camera = &go.AddComponent<Camera>();
        camera->fieldOfView = 60;
    }
};

void ExpectNear(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

TEST_F(CameraTest, ScreenPointsMapOntoThePlaneAtTheGivenDistance) {
    const float halfHeight = 10 * std::tan(30 * engine::kDeg2Rad);
    const float halfWidth = halfHeight * 1080.0f / 1920.0f;
    ExpectNear(camera->ScreenToWorldPoint({540, 960, 10}), {0, 0, 0});
    ExpectNear(camera->ScreenToWorldPoint({1080, 1920, 10}), {halfWidth, halfHeight, 0});
    ExpectNear(camera->ScreenToWorldPoint({0, 480, 10}), {-halfWidth, -halfHeight / 2, 0});
}

// A negative distance mirrors through the camera; the touch conversion of the shot buttons relies on it.
TEST_F(CameraTest, NegativeDistanceMirrorsThroughTheCamera) {
    const Vector3 onPlane = camera->ScreenToWorldPoint({900, 300, 10});
    const Vector3 mirrored = camera->ScreenToWorldPoint({900, 300, -10});
    ExpectNear(mirrored, {-onPlane.x, -onPlane.y, -20});
}

TEST_F(CameraTest, WorldToScreenInvertsScreenToWorld) {
    const Vector3 world = camera->ScreenToWorldPoint({123, 1700, 7});
    ExpectNear(camera->WorldToScreenPoint(world), {123, 1700, 7});
}

TEST_F(CameraTest, ViewportRectLimitsTheConversionToItsPixels) {
    camera->rect = {0, 0.25f, 1, 0.5f};
    EXPECT_FLOAT_EQ(camera->Aspect(), 1080.0f / 960.0f);
    // The centre of the viewport, not of the screen, is straight ahead.
    ExpectNear(camera->ScreenToWorldPoint({540, 960, 10}), {0, 0, 0});
    EXPECT_NEAR(camera->ScreenToWorldPoint({540, 1440, 10}).y, 10 * std::tan(30 * engine::kDeg2Rad), 1e-4f);
}

TEST_F(CameraTest, MainIsTheCameraTaggedMainCamera) {
    GameObject& ui = GameObject::Create("UICamera");
    Camera& uiCamera = ui.AddComponent<Camera>();
    EXPECT_EQ(Camera::Main(), camera);
    camera->GetGameObject().SetTag("Untagged");
    EXPECT_EQ(Camera::Main(), camera) << "without a tagged camera the first one is the main camera";
    camera->GetGameObject().SetActive(false);
    EXPECT_EQ(Camera::Main(), &uiCamera);
}

}  // namespace
