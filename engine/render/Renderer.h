// Base of the world objects that cameras draw (sprites, particle systems): each adds its own draw commands, and is known to the world's drawables while enabled.
#pragma once

#include <cmath>
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/ConvexPieces.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"

namespace engine {

class Drawables;
class TextureStore;

// How one camera sees the world while its renderers add their commands.
struct WorldView {
    const Camera& camera;
    // The camera shake's offset: it moves the view, never the camera's transform.
    Vector3 viewOffset;
    TextureStore& textures;
    // Working space for outlines; its contents are undefined when Draw begins.
    ConvexPieces& pieces;
    ConvexPieces& spare;
    // Outlines kept from frame to frame, when the drawer keeps them.
    OutlineCache* outlines = nullptr;
    // The camera's projection, read once for the frame.
    Camera::Projection projection = camera.MakeProjection();
    // The camera looks straight along the world's z axis, unturned.
    bool upright = projection.inverseRotation == Quaternion{};

    // A world point to screen pixels (origin bottom left).
    Vector2 Project(Vector3 world) const { return ScreenPoint(world).XY(); }
    // How far in front of the camera a world point lies.
    float Distance(Vector3 world) const { return ToCamera(world).z; }
    // Both at once: the screen pixels in x and y, the distance in z.
    Vector3 ScreenPoint(Vector3 world) const { return projection.CameraToScreenPoint(ToCamera(world)); }
    // A world point in the camera's axes, as Camera::Projection::ToCamera gives it after the view's
    // offset. An upright camera's turn leaves a finite point as it is, but for the signs of zeros,
    // which neither a pixel nor a distance compared depends on.
    Vector3 ToCamera(Vector3 world) const {
        const Vector3 offset = world - viewOffset - projection.position;
        if (upright && std::isfinite(offset.x) && std::isfinite(offset.y) && std::isfinite(offset.z)) return offset;
        return projection.inverseRotation * offset;
    }

    // The points of an object's own plane (its x and y axes at `origin`, turned by `rotation`) to
    // screen pixels, with the plane's place in the camera's axes worked out once for all of them.
    struct PlaneProjection {
        const Camera::Projection* projection;
        // The plane's origin and axes in the camera's axes.
        Vector3 origin, right, up;
        // A plane square to the view (axes without depth) holds every finite point at the origin's
        // distance, where the view's half extents are worked out once (and are not 0); the same figures.
        bool square = false;
        Vector2 half;
        Vector2 operator()(Vector2 local) const {
            if (!square) return projection->CameraToScreenPoint(origin + right * local.x + up * local.y).XY();
            return projection->ToPixels(origin.x + right.x * local.x + up.x * local.y,
                                        origin.y + right.y * local.x + up.y * local.y, half);
        }
    };
    // `finite` promises that every point projected lies at finite coordinates of the plane.
    PlaneProjection ProjectPlane(Vector3 origin, Quaternion rotation, bool finite = false) const;
};

// A renderer draws for every camera whose culling mask holds its object's layer, when its sort point
// lies between the camera's clip planes. Higher sorting orders are drawn over lower ones; within an
// order, farther renderers first, then the one made first. A subclass that overrides OnEnable,
// OnDisable or OnDestroy calls the Renderer's own.
class Renderer : public Component {
public:
    ~Renderer() override;

    std::int32_t sortingOrder = 0;

    // Adds this renderer's drawing as `view` sees it; the clip is the camera's viewport.
    virtual void Draw(const WorldView& view, DrawList& out) const = 0;
    // The point the distance sort and the clip planes measure.
    virtual Vector3 SortPoint() const;

    bool IsRegistered() const { return drawables_ != nullptr; }

protected:
    Renderer() = default;
    // A copy is not registered; it registers itself when enabled on an active object.
    Renderer(const Renderer& other) : Component(other), sortingOrder(other.sortingOrder) {}

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class Drawables;
    static constexpr std::uint32_t kUnregistered = 0xffffffffu;
    std::uint32_t slot_ = kUnregistered;
    Drawables* drawables_ = nullptr;
};

}  // namespace engine
