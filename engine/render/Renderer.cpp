#include "engine/render/Renderer.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Drawables.h"

namespace engine {

WorldView::PlaneProjection WorldView::ProjectPlane(Vector3 origin, Quaternion rotation) const {
    const Quaternion toCamera = projection.inverseRotation * rotation;
    return {&projection, projection.inverseRotation * (origin - viewOffset - projection.position),
            toCamera * Vector3{1, 0, 0}, toCamera * Vector3{0, 1, 0}};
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
