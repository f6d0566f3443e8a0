// A camera component: perspective projection with a vertical field of view, a normalised viewport rectangle and conversions between screen pixels and world points.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/GameObject.h"

namespace engine {

// Normalised viewport units: (0, 0) bottom left to (1, 1) top right of the screen.
struct ViewportRect {
    float x = 0, y = 0, width = 1, height = 1;
    constexpr bool operator==(const ViewportRect&) const = default;
    void Reflect(FieldVisitor& v) {
        ENGINE_FIELD(v, x);
        ENGINE_FIELD(v, y);
        ENGINE_FIELD(v, width);
        ENGINE_FIELD(v, height);
    }
};

// What a camera does to its viewport before drawing: paint it in its background colour, or
// draw over what the cameras before it left there (an overlay camera, such as one for the UI).
enum class CameraClearFlags { SolidColor, DepthOnly };

template <>
struct EnumTraits<CameraClearFlags> {
    static const EnumInfo& Info();
};

class Drawables;

class Camera : public Component {
    ENGINE_COMPONENT(Camera)

    // Vertical field of view in degrees.
    float fieldOfView = 60.0f;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    bool orthographic = false;
    // Half the view's height in world units, for orthographic cameras.
    float orthographicSize = 5.0f;
    ViewportRect rect;
    // Cameras draw in increasing depth; the one tagged "MainCamera" is the main camera.
    float depth = 0;
    CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
    Color backgroundColor{0.05f, 0.06f, 0.09f, 1};
    // Bit per physics layer: the camera draws the world objects on the layers set here.
    std::int32_t cullingMask = -1;

    bool DrawsLayer(int layer) const {
        return layer >= 0 && layer < 32 && (static_cast<std::uint32_t>(cullingMask) >> layer & 1u) != 0;
    }

    // Width over height of the camera's viewport in pixels.
    float Aspect() const;
    // The viewport in screen pixels.
    ViewportRect PixelRect() const;
    // The camera looks along its transform's forward (+z rotated by its rotation).
    Vector3 Forward() const;

    // Screen pixels (origin bottom left) and a distance in front of the camera to a world point.
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    // Where the ray from the camera through a screen point meets the plane z = planeZ; none when the
    // ray runs parallel to the plane or the plane lies behind the camera.
    std::optional<Vector3> ScreenPointOnPlaneZ(Vector2 screen, float planeZ) const;
    // A world point to screen pixels; z is the distance in front of the camera.
    Vector3 WorldToScreenPoint(Vector3 world) const;
    // WorldToScreenPoint with the camera's transform, lens and screen read once, for drawing many
    // points in one frame; the same figures while the camera and the screen stay as they were.
    struct Projection {
        Vector3 position;
        Quaternion inverseRotation;
        bool orthographic = false;
        float orthographicSize = 0;
        float tanHalfFieldOfView = 0;
        float aspect = 1;
        ViewportRect pixels;

        Vector3 WorldToScreenPoint(Vector3 world) const { return CameraToScreenPoint(ToCamera(world)); }
        // The first half: a world point in the camera's own axes (z its distance in front).
        Vector3 ToCamera(Vector3 world) const { return inverseRotation * (world - position); }
        // The second half of WorldToScreenPoint: a point in the camera's own axes (z its distance) to the screen.
        Vector3 CameraToScreenPoint(Vector3 local) const {
            const Vector2 half = HalfExtentAt(local.z);
            if (half.x == 0 || half.y == 0) return {0, 0, local.z};
            const Vector2 screen = ToPixels(local.x, local.y, half);
            return {screen.x, screen.y, local.z};
        }
        // Half the view's width and height at a distance (HalfExtent's figures).
        Vector2 HalfExtentAt(float distance) const {
            const float halfHeight = orthographic ? orthographicSize : distance * tanHalfFieldOfView;
            return {halfHeight * aspect, halfHeight};
        }
        // A point in the camera's axes to screen pixels, given the half extents at its distance (neither 0).
        Vector2 ToPixels(float x, float y, Vector2 half) const {
            const Vector2 viewport{(x / half.x + 1) * 0.5f, (y / half.y + 1) * 0.5f};
            return {pixels.x + viewport.x * pixels.width, pixels.y + viewport.y * pixels.height};
        }
    };
    Projection MakeProjection() const;
    Vector3 ScreenToViewportPoint(Vector3 screen) const;
    Vector3 ViewportToScreenPoint(Vector3 viewport) const;

    // The first enabled camera on an active object tagged "MainCamera", else the first enabled camera.
    static Camera* Main();
    // Every enabled camera on an active object, in creation order.
    static std::vector<Camera*> AllCameras();

    void Reflect(FieldVisitor& v) override;

protected:
    // Tells the UI which part of the screen a camera draws to, so canvases drawn by it lay out there.
    void Awake() override;
    // Joins the world's drawables while enabled.
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class Drawables;
    // The registry it joined, while it is in one.
    Drawables* drawables_ = nullptr;
};


}  // namespace engine
