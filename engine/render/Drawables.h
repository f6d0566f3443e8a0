// The world's registry of what is drawn: enabled cameras and renderers on active objects join it on enable and leave on disable, so a frame never searches the components.
#pragma once

#include <span>
#include <vector>

#include "engine/core/World.h"

namespace engine {

class Camera;
class Renderer;

class Drawables final : public WorldService {
public:
    static Drawables& Of(World& world) { return world.Service<Drawables>(); }

    // In creation order (the camera made first comes first).
    std::span<Camera* const> Cameras() const { return cameras_; }
    // In no particular order; the drawer sorts them per camera.
    std::span<Renderer* const> Renderers() const { return renderers_; }

    void Add(Camera& camera);
    void Remove(Camera& camera);
    void Add(Renderer& renderer);
    void Remove(Renderer& renderer);

private:
    std::vector<Camera*> cameras_;
    std::vector<Renderer*> renderers_;
};

}  // namespace engine
