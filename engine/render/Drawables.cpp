#include "engine/render/Drawables.h"

#include <algorithm>

#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"

namespace engine {

void Drawables::Add(Camera& camera) {
    if (camera.drawables_) return;
    camera.drawables_ = this;
    const auto at = std::upper_bound(cameras_.begin(), cameras_.end(), &camera, [](const Camera* a, const Camera* b) {
        return a->GetInstanceID() < b->GetInstanceID();
    });
    cameras_.insert(at, &camera);
}

void Drawables::Remove(Camera& camera) {
    if (camera.drawables_ != this) return;
    std::erase(cameras_, &camera);
    camera.drawables_ = nullptr;
}

void Drawables::Add(Renderer& renderer) {
    if (renderer.drawables_) return;
    // Room for a busy field at once, so renderers coming and going in play seldom grow the list.
    if (renderers_.capacity() == 0) renderers_.reserve(512);
    renderer.slot_ = static_cast<std::uint32_t>(renderers_.size());
    renderer.drawables_ = this;
    renderers_.push_back(&renderer);
}

void Drawables::Remove(Renderer& renderer) {
    if (renderer.drawables_ != this) return;
    // The last one takes the leaving one's slot.
    Renderer* last = renderers_.back();
    renderers_[renderer.slot_] = last;
    last->slot_ = renderer.slot_;
    renderers_.pop_back();
    renderer.slot_ = Renderer::kUnregistered;
    renderer.drawables_ = nullptr;
}

}  // namespace engine
