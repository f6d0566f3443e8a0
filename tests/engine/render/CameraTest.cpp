#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "engine/app/HeadlessDriver.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderService.h"
#include "engine/render/Renderer.h"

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

// A plane square to the view (turned about the view axis only) takes its points' depth from its
// origin once; every finite point lands where the general projection puts it, to the bit, also
// behind the camera, for both lenses. A tilted plane, or one at the depth where a perspective view
// has no extent, keeps the general way.
TEST_F(CameraTest, APlaneSquareToTheViewProjectsItsPointsAsTheGeneralWayDoes) {
    engine::TextureStore& textures = engine::RenderService::Of(driver.GetWorld()).Textures();
    engine::ConvexPieces pieces, spare;
    const engine::Vector2 points[] = {{0, 0}, {0.5f, -0.25f}, {-3.75f, 2.125f}, {1e-3f, 7}, {-40, -0.1f}, {1234.5f, -987}};
    struct Case {
        const char* name;
        Vector3 origin;
        engine::Quaternion rotation;
        // Square, through each lens.
        bool perspective, orthographic;
    };
    const Case cases[] = {
        {"upright", {1, 2, 0}, {}, true, true},
        {"turned in its plane", {-3, 0.5f, 4}, engine::Quaternion::Euler(0, 0, 37), true, true},
        // No extent there in perspective: the general way puts every point at (0, 0).
        {"at the camera's depth", {2, -1, -10}, engine::Quaternion::Euler(0, 0, -120), false, true},
        {"behind the camera", {0.25f, 3, -25}, engine::Quaternion::Euler(0, 0, 90), true, true},
        {"tilted", {1, 1, 2}, engine::Quaternion::Euler(30, 0, 10), false, false},
    };
    for (const bool orthographic : {false, true}) {
        camera->orthographic = orthographic;
        const engine::WorldView view{*camera, {0.125f, -0.0625f, 0}, textures, pieces, spare};
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (orthographic ? ", orthographic" : ", perspective"));
            const engine::WorldView::PlaneProjection plane = view.ProjectPlane(c.origin, c.rotation, true);
            EXPECT_EQ(plane.square, orthographic ? c.orthographic : c.perspective);
            EXPECT_FALSE(view.ProjectPlane(c.origin, c.rotation, false).square);
            for (const engine::Vector2 p : points) {
                const engine::Vector2 general =
                    view.projection.CameraToScreenPoint(plane.origin + plane.right * p.x + plane.up * p.y).XY();
                EXPECT_EQ(plane(p), general) << p.x << ", " << p.y;
            }
        }
    }
}

// An upright camera skips its turn for finite points: the pixels are the general projection's to the
// bit and the distances the same figures; points that are not finite take the general way.
TEST_F(CameraTest, AnUprightCameraProjectsAsTheGeneralWayDoes) {
    engine::TextureStore& textures = engine::RenderService::Of(driver.GetWorld()).Textures();
    engine::ConvexPieces pieces, spare;
    const float inf = std::numeric_limits<float>::infinity();
    const Vector3 points[] = {{0, 0, 0},     {0.125f, 0, -10}, {-0.125f, 0.0625f, -10}, {3, -2.5f, 7.25f},
                              {-40, 12, -30}, {1e-3f, -1e-3f, 500}, {inf, 1, 2},          {1, 2, -inf}};
    const Vector3 offset{0.125f, -0.0625f, 0};
    for (const bool orthographic : {false, true}) {
        camera->orthographic = orthographic;
        SCOPED_TRACE(orthographic ? "orthographic" : "perspective");
        const engine::WorldView view{*camera, offset, textures, pieces, spare};
        ASSERT_TRUE(view.upright);
        for (const Vector3 p : points) {
            const Vector3 general = view.projection.WorldToScreenPoint(p - offset);
            const Vector3 screen = view.ScreenPoint(p);
            SCOPED_TRACE(testing::Message() << p.x << ", " << p.y << ", " << p.z);
            if (std::isfinite(general.x)) {
                EXPECT_EQ(screen.XY(), general.XY());
                EXPECT_EQ(screen.z, general.z);
                EXPECT_EQ(view.Distance(p), general.z);
            } else {
                EXPECT_FALSE(std::isfinite(screen.x));
            }
        }
    }
    camera->GetTransform().SetRotation(engine::Quaternion::Euler(0, 0, 5));
    const engine::WorldView turned{*camera, offset, textures, pieces, spare};
    EXPECT_FALSE(turned.upright);
    EXPECT_EQ(turned.ScreenPoint({3, -2.5f, 7.25f}), turned.projection.WorldToScreenPoint(Vector3{3, -2.5f, 7.25f} - offset));
}

}  // namespace
