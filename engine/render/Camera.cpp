#include "engine/render/Camera.h"

#include <cmath>

#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/render/CameraShake.h"
#include "engine/render/Drawables.h"
#include "engine/ui/Canvas.h"

namespace engine {
namespace {

// Half the view's height and width at one unit in front of the camera (or the orthographic half sizes).
Vector2 HalfExtent(const Camera& camera, float distance) {
    const float halfHeight = camera.orthographic ? camera.orthographicSize
                                                 : distance * std::tan(camera.fieldOfView * 0.5f * kDeg2Rad);
    return {halfHeight * camera.Aspect(), halfHeight};
}

}  // namespace

const EnumInfo& EnumTraits<CameraClearFlags>::Info() {
    static constexpr EnumValue values[] = {{"SolidColor", 0}, {"DepthOnly", 1}};
    static const EnumInfo info{"CameraClearFlags", values};
    return info;
}

float Camera::Aspect() const {
    const ViewportRect p = PixelRect();
    return p.height > 0 ? p.width / p.height : 1.0f;
}

ViewportRect Camera::PixelRect() const {
    const ScreenState& screen = GetWorld().Service<ScreenState>();
    const auto w = static_cast<float>(screen.width), h = static_cast<float>(screen.height);
    return {rect.x * w, rect.y * h, rect.width * w, rect.height * h};
}

Vector3 Camera::Forward() const { return GetTransform().Rotation() * Vector3{0, 0, 1}; }

Vector3 Camera::ScreenToViewportPoint(Vector3 screen) const {
    const ViewportRect p = PixelRect();
    return {p.width > 0 ? (screen.x - p.x) / p.width : 0, p.height > 0 ? (screen.y - p.y) / p.height : 0, screen.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 viewport) const {
    const ViewportRect p = PixelRect();
    return {p.x + viewport.x * p.width, p.y + viewport.y * p.height, viewport.z};
}

// The camera's local frame: x right, y up, z forward. A negative distance gives the point mirrored
// through the camera, as the usual engines do; callers that pass the camera's own z rely on it.
Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    const Vector3 v = ScreenToViewportPoint(screen);
    const Vector2 half = HalfExtent(*this, screen.z);
    const Vector3 local{(v.x * 2 - 1) * half.x, (v.y * 2 - 1) * half.y, screen.z};
    const Transform& t = GetTransform();
    return t.Position() + t.Rotation() * local;
}

std::optional<Vector3> Camera::ScreenPointOnPlaneZ(Vector2 screen, float planeZ) const {
    // Two points of the ray at distances 1 and 2 in front of the camera give its origin and direction.
    const Vector3 near = ScreenToWorldPoint({screen.x, screen.y, 1});
    const Vector3 direction = ScreenToWorldPoint({screen.x, screen.y, 2}) - near;
    if (std::abs(direction.z) < 1e-6f) return std::nullopt;
    const float t = (planeZ - near.z) / direction.z;
    if (t < -1) return std::nullopt;
    Vector3 hit = near + direction * t;
    hit.z = planeZ;
    return hit;
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const { return MakeProjection().WorldToScreenPoint(world); }

Camera::Projection Camera::MakeProjection() const {
    const Transform& t = GetTransform();
    return {t.Position(), t.Rotation().Inverse(), orthographic, orthographicSize,
            std::tan(fieldOfView * 0.5f * kDeg2Rad), Aspect(), PixelRect()};
}

namespace {
// Camera::AllCameras and Camera::Main read the current world's cameras, as the game asks for them.
std::span<Camera* const> CurrentCameras() { return Drawables::Of(World::Current()).Cameras(); }
}  // namespace

std::vector<Camera*> Camera::AllCameras() {
    const std::span<Camera* const> all = CurrentCameras();
    return {all.begin(), all.end()};
}

Camera* Camera::Main() {
    const std::span<Camera* const> all = CurrentCameras();
    for (Camera* c : all)
        if (c->CompareTag("MainCamera")) return c;
    return all.empty() ? nullptr : all.front();
}

void Camera::OnEnable() { Drawables::Of(GetWorld()).Add(*this); }
void Camera::OnDisable() {
    if (drawables_) drawables_->Remove(*this);
}
void Camera::OnDestroy() {
    if (drawables_) drawables_->Remove(*this);
}

void Camera::Awake() {
    auto& cameras = GetWorld().Service<CanvasCameras>();
    if (cameras.pixelRectOf) return;
    cameras.pixelRectOf = [](const GameObject& object, UiRect& pixelRect) {
        const Camera* camera = object.GetComponent<Camera>();
        if (!camera) return false;
        const ViewportRect p = camera->PixelRect();
        pixelRect = {p.x, p.y, p.width, p.height};
        return true;
    };
}

void Camera::Reflect(FieldVisitor& v) {
    ENGINE_FIELD(v, fieldOfView);
    ENGINE_FIELD(v, nearClipPlane);
    ENGINE_FIELD(v, farClipPlane);
    ENGINE_FIELD(v, orthographic);
    ENGINE_FIELD(v, orthographicSize);
    ENGINE_FIELD(v, rect);
    ENGINE_FIELD(v, depth);
    ENGINE_FIELD(v, clearFlags);
    ENGINE_FIELD(v, backgroundColor);
    ENGINE_FIELD(v, cullingMask);
}

Vector3 CameraShake::Offset() const {
    if (!IsActiveAndEnabled()) return {};
    const float phase = 2 * kPi * speed * static_cast<float>(GetWorld().GetTime().unscaledTime);
    // Different rates on the two axes, so the wobble does not run along a straight line.
    return {X * std::sin(phase), Y * std::sin(phase * 1.37f + 0.5f), 0};
}

}  // namespace engine
