// The offscreen backend: an SDL software renderer drawing into a memory surface, for tests and screenshots; it needs no display.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/SdlRenderBackend.h"

namespace engine {

class OffscreenRenderBackend final : public SdlRenderBackend {
public:
    // Null (and a log line) when SDL cannot make the surface or the renderer.
    static std::unique_ptr<OffscreenRenderBackend> Create(int width, int height);
    ~OffscreenRenderBackend() override;

    const char* Name() const override { return "offscreen"; }

protected:
    // Fills the triangles straight from the draw list into the surface: SDL's software geometry
    // makes and blends a surface per triangle, which a crowded frame cannot afford.
    bool DrawVertices(std::span<const Vertex2D> vertices, int height, TextureId id, const TextureStore& textures) override;
    // Fills the surface itself: SDL's software clear writes past the cache, so the drawing that
    // follows would read every pixel back from memory.
    void ClearTarget(Uint8 r, Uint8 g, Uint8 b, Uint8 a) override;
    // A camera's opaque background over the whole target leaves a clear before it nothing to show,
    // and writing every pixel twice costs the frame a tenth of a millisecond.
    bool SkipsHiddenClears() const override { return true; }

private:
    struct ConvertedTexture {
        std::vector<std::uint32_t> texels;
        std::vector<std::uint8_t> coverage;
        std::uint32_t version = 0;
        bool made = false;
    };

    OffscreenRenderBackend() = default;
    SDL_Surface* surface_ = nullptr;
    // The store's textures in the surface's pixel format, by id, made again when their version changes.
    std::vector<ConvertedTexture> textures_;
    const TextureStore* store_ = nullptr;
};

}  // namespace engine
