// Turns one frame of a world into draw commands: every enabled camera's renderers in its viewport, then the UI pass's list.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/render/ConvexPieces.h"
#include "engine/render/DrawList.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UiRect.h"

namespace engine {

class Camera;
class Image;
class Renderer;
class Text;
class TextureStore;
class World;
struct UiElement;

// Keeps its working lists between frames, so steady drawing does not allocate.
class FrameDrawer {
public:
    // Replaces the contents of `out` with the frame as it stands. The layout follows engine::Screen.
    void Build(World& world, TextureStore& textures, DrawList& out);

private:
    // The sort keys are copied in, so comparing two entries reads no renderer.
    struct RendererEntry {
        const Renderer* renderer;
        std::int32_t sortingOrder;
        float distance;
        int id;
    };

    void DrawCamera(const Camera& camera, std::span<Renderer* const> renderers);
    void DrawUi(std::span<const UiElement> elements);
    void DrawImage(const Image& image, const UiElement& element);
    void DrawSliced(const UiRect& screen, Color color, TextureId texture, UvRect uv, const Sprite::Border& border,
                    Vector2 pixelScale);
    void DrawText(const Text& text, const UiElement& element);

    DrawList* out_ = nullptr;
    TextureStore* textures_ = nullptr;
    std::vector<RendererEntry> order_;
    ConvexPieces pieces_, spare_;
    OutlineCache outlines_;
    // The runs of the frame's texts, one list per text in drawing order, so each keeps its storage.
    std::vector<std::vector<TextRun>> runs_;
    std::size_t textCount_ = 0;
};

}  // namespace engine
