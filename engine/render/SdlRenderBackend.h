// The drawing shared by the SDL backends: triangles, clipping, text and read-back through one SDL renderer.
#pragma once

#include <SDL.h>

#include <memory>
#include <vector>

#include "engine/render/RenderBackend.h"
#include "engine/render/SdlText.h"

namespace engine {

class SdlRenderBackend : public RenderBackend {
public:
    ~SdlRenderBackend() override;
    SdlRenderBackend(const SdlRenderBackend&) = delete;
    SdlRenderBackend& operator=(const SdlRenderBackend&) = delete;

    int Width() const override;
    int Height() const override;
    void Clear(Color color) override;
    void SetClip(const UiRect* rect) override;
    void FillTriangles(std::span<const Vertex2D> vertices) override;
    void DrawText(const TextDraw& text) override;
    void Present() override;
    bool ReadPixels(PixelImage& out) override;
    TextMeasurer* Measurer() override { return text_.get(); }

protected:
    // Takes the renderer over; a null renderer is allowed until Adopt.
    SdlRenderBackend() = default;
    void Adopt(SDL_Renderer* renderer);
    // Destroys the text caches and the renderer; the owner of the surface or window beneath calls it first.
    void DestroyRenderer();
    // Draws what the triangle batch holds.
    void Flush();

    SDL_Renderer* renderer_ = nullptr;

private:
    std::vector<SDL_Vertex> batch_;
    std::unique_ptr<SdlText> text_;
};

}  // namespace engine
