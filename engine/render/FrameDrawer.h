// Draws one frame of a world to a backend: every enabled camera's world objects in its viewport, then the UI pass's list.
#pragma once

#include <utility>
#include <vector>

#include "engine/render/ConvexPieces.h"
#include "engine/render/RenderBackend.h"
#include "engine/ui/UiRect.h"

namespace engine {

class Camera;
class Image;
class ParticleSystem;
class SpriteRenderer;
class Text;
class World;
struct UiElement;

// Keeps its working lists between frames, so steady drawing does not allocate.
class FrameDrawer {
public:
    // The layout follows engine::Screen, which must match the target's size.
    void Draw(World& world, RenderBackend& target);

private:
    struct SpriteEntry {
        const SpriteRenderer* sprite;
        float distance;
        std::size_t order;
    };

    void Collect(World& world);
    void DrawCamera(const Camera& camera);
    void DrawSprite(const SpriteRenderer& sprite, const Camera& camera, Vector3 viewOffset);
    void DrawUi(const std::vector<UiElement>& elements);
    void DrawImage(const Image& image, const UiElement& element);
    void DrawText(const Text& text, const UiElement& element);
    void UseClip(const UiRect& clip);
    // Triangle fans of every piece in one colour; `project` maps a piece point to screen pixels.
    template <class Project>
    void Emit(const ConvexPieces& pieces, Color color, Project project);

    RenderBackend* target_ = nullptr;
    std::vector<const Camera*> cameras_;
    std::vector<const SpriteRenderer*> sprites_;
    std::vector<const ParticleSystem*> particles_;
    std::vector<SpriteEntry> order_;
    ConvexPieces pieces_, half_, scratch_;
    std::vector<Vertex2D> vertices_;
    std::vector<TextRun> runs_;
    UiRect clip_;
    bool clipSet_ = false;
};

}  // namespace engine
