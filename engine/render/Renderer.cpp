#include "engine/render/Renderer.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Drawables.h"

namespace engine {

WorldView::PlaneProjection WorldView::ProjectPlane(Vector3 origin, Quaternion rotation, bool finite) const {
    const Quaternion toCamera = projection.inverseRotation * rotation;
    PlaneProjection plane{&projection, projection.inverseRotation * (origin - viewOffset - projection.position),
                          toCamera * Vector3{1, 0, 0}, toCamera * Vector3{0, 1, 0}};
    // A finite point's depth is the origin's plus zeros: the origin's own, or a zero when that is one.
    // Where the extent there is 0, the general way gives every point (0, 0) as it is.
    if (finite && plane.right.z == 0 && plane.up.z == 0) {
        plane.half = projection.HalfExtentAt(plane.origin.z);
        plane.square = plane.half.x != 0 && plane.half.y != 0;
    }
    return plane;
}

Renderer::~Renderer() = default;

Vector3 Renderer::SortPoint() const { return GetTransform().Position(); }

void Renderer::OnEnable() { Drawables::Of(GetWorld()).Add(*this); }

void Renderer::OnDisable() {
    if (drawables_) drawables_->Remove(*this);
}

void Renderer::OnDestroy() {
    if (drawables_) drawables_->Remove(*this);
}

}  // namespace engine
